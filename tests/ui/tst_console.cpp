#include "tests/ui/scripteddialogs.h"
#include "tests/ui/temporarysettings.h"
#include "ui/console.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QProgressBar>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QtTest>

#include <algorithm>
#include <cmath>

class TestConsole : public QObject
{
    Q_OBJECT
  private slots:
    void look();
    void readableUnderADarkPalette();
    void separatorIsRichText();
    void lineBreaksStartParagraphs();
    void viewFollowsNewestEntry();
    void oneBlankLineBetweenRuns_data();
    void oneBlankLineBetweenRuns();
    void verdicts_data();
    void verdicts();
    void progress();
    void logMenu();
    void copyAndSelectAll();
    void clear();
    void saveLog_data();
    void saveLog();
    void unwritableLogFileIsSaid();

  private:
    TemporarySettings preferences;
};

namespace
{

double luminance(QRgb rgb)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QAction *menuAction(QMenu *menu, const char *name)
{
    return menu->findChild<QAction *>(name);
}

} // namespace

void TestConsole::look()
{
    Console console;
    QCOMPARE(console.minimumWidth(), 400);
    QVERIFY(console.isReadOnly());
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        QCOMPARE(console.palette().color(group, QPalette::Base), QColor(0x70, 0x92, 0xBE));
    QCOMPARE(console.font().family(), "Courier");
    QCOMPARE(console.font().pointSize(), 9);
}

// A desktop with a dark palette gives white text: the log keeps dark text on
// its own background, as drawn, also when the palette changes after it was made.
void TestConsole::readableUnderADarkPalette()
{
    const QPalette before = QApplication::palette();
    QPalette dark(QColor(53, 53, 53));
    dark.setColor(QPalette::Base, QColor(25, 25, 25));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::WindowText, Qt::white);
    for (const bool changedAfter : {false, true}) {
        if (!changedAfter)
            QApplication::setPalette(dark);
        Console console;
        if (changedAfter)
            QApplication::setPalette(dark);
        console.resize(500, 200);
        for (int i = 0; i < 6; ++i)
            console.appendLine(QStringLiteral("MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM %1").arg(i));
        const QImage shown = console.viewport()->grab().toImage();
        QHash<QRgb, int> counts;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                ++counts[shown.pixel(x, y)];
        QRgb background = 0;
        for (auto it = counts.begin(); it != counts.end(); ++it)
            if (it.value() > counts.value(background))
                background = it.key();
        double best = 1;
        for (auto it = counts.begin(); it != counts.end(); ++it)
            best = std::max(best, contrast(it.key(), background));
        QApplication::setPalette(before);
        QVERIFY2(best >= 4.5, qPrintable(QStringLiteral("%1:1 after %2").arg(best).arg(changedAfter)));
    }
}

void TestConsole::separatorIsRichText()
{
    Console console;
    console.appendLine("before");
    console.appendLine(Console::separator);
    QVERIFY(console.toHtml().contains("<hr"));
    QVERIFY(!console.toPlainText().contains("<hr>"));
}

void TestConsole::lineBreaksStartParagraphs()
{
    Console console;
    console.appendLine("one\ntwo\nthree");
    QCOMPARE(console.document()->blockCount(), 3);
    QCOMPARE(console.toPlainText(), "one\ntwo\nthree");
}

void TestConsole::viewFollowsNewestEntry()
{
    Console console;
    console.resize(400, 100);
    console.show();
    for (int i = 0; i < 200; ++i)
        console.appendLine(QString("line %1").arg(i));
    QVERIFY(console.textCursor().atEnd());
    QTRY_COMPARE(console.verticalScrollBar()->value(), console.verticalScrollBar()->maximum());
    QVERIFY(console.verticalScrollBar()->maximum() > 0);
}

void TestConsole::verdicts_data()
{
    QTest::addColumn<int>("err");
    QTest::addColumn<QString>("text");
    QTest::newRow("failure") << 0 << ">Operation failure.";
    QTest::newRow("success") << 1 << ">Success!";
    QTest::newRow("other") << 2 << "";
}

void TestConsole::verdicts()
{
    QFETCH(int, err);
    QFETCH(QString, text);
    Console console;
    console.appendLine("x");
    console.appendVerdict(err, ">Success!", ">Operation failure.");
    // The separator is a rule and a break: blank blocks in the plain text.
    QStringList lines = console.toPlainText().split('\n');
    QCOMPARE(lines.takeFirst(), "x");
    if (!text.isEmpty())
        QCOMPARE(lines.takeFirst(), text);
    QVERIFY(lines.join("").trimmed().isEmpty());
    QVERIFY(console.toHtml().contains("<hr"));
}

void TestConsole::oneBlankLineBetweenRuns_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("text");
    const QString rule = Console::separator;
    QTest::newRow("runs") << QStringList{"a", rule, "b", rule} << "a\n\n\nb\n\n";
    QTest::newRow("a refusal") << QStringList{"Can not open Kesh Dumper.", rule, "next"}
                               << "Can not open Kesh Dumper.\n\n\nnext";
    // The workers' own line breaks: one blank line at most, none after the rule.
    QTest::newRow("blank entries") << QStringList{"a", "\r\n", "\r\nb", "", "c"} << "a\n\nb\n\nc";
    QTest::newRow("blank after rule") << QStringList{"a", rule, "\r\n", "\r\nb"} << "a\n\n\nb";
    QTest::newRow("blank before rule") << QStringList{"a", "\r\n", rule, "b"} << "a\n\n\nb";
    QTest::newRow("inner breaks kept") << QStringList{"a\r\nb", rule} << "a\nb\n\n";
}

// The text is what Save log writes; each rule is one block of its own.
void TestConsole::oneBlankLineBetweenRuns()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, text);
    Console console;
    for (const QString &entry : entries)
        console.appendLine(entry);
    QCOMPARE(console.toPlainText(), text);
    int rules = 0;
    for (QTextBlock block = console.document()->begin(); block.isValid(); block = block.next())
        if (block.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)) {
            QVERIFY(block.text().isEmpty());
            ++rules;
        }
    QCOMPARE(rules, entries.count(Console::separator));
}

void TestConsole::progress()
{
    QProgressBar bar;
    showProgress(&bar, 3, 4);
    QCOMPARE(bar.minimum(), 0);
    QCOMPARE(bar.maximum(), 4);
    QCOMPARE(bar.value(), 3);
    QCOMPARE(bar.text(), "75%");
}

void TestConsole::logMenu()
{
    Console console;
    std::unique_ptr<QMenu> menu(console.createLogMenu());
    QStringList texts;
    for (QAction *action : menu->actions())
        texts << (action->isSeparator() ? "-" : action->text());
    QCOMPARE(texts, (QStringList{"Copy", "Select All", "-", "Save log as...", "Clear"}));
    QCOMPARE(menuAction(menu.get(), "copyAction")->shortcut(), QKeySequence(QKeySequence::Copy));
}

void TestConsole::copyAndSelectAll()
{
    Console console;
    console.appendLine("first line");
    console.appendLine("second line");
    std::unique_ptr<QMenu> menu(console.createLogMenu());
    QVERIFY(!menuAction(menu.get(), "copyAction")->isEnabled());
    menuAction(menu.get(), "selectAllAction")->trigger();
    QCOMPARE(console.textCursor().selectedText(),
             QString("first line") + QChar(QChar::ParagraphSeparator) + "second line");
    menu.reset(console.createLogMenu());
    QVERIFY(menuAction(menu.get(), "copyAction")->isEnabled());
    QApplication::clipboard()->clear();
    menuAction(menu.get(), "copyAction")->trigger();
    QCOMPARE(QApplication::clipboard()->text(), "first line\nsecond line");
}

void TestConsole::clear()
{
    Console console;
    console.appendLine("line");
    console.appendLine(Console::separator);
    ScriptedQuestions questions;
    Questions::install(&questions);
    questions.answers << false << true;
    std::unique_ptr<QMenu> menu(console.createLogMenu());
    // A "no" keeps the log; one question per Clear.
    menuAction(menu.get(), "clearAction")->trigger();
    QCOMPARE(console.toPlainText(), "line\n\n");
    menuAction(menu.get(), "clearAction")->trigger();
    Questions::install(nullptr);
    QCOMPARE(questions.asked.size(), 2);
    QCOMPARE(console.toPlainText(), "");
    console.appendLine("after");
    QCOMPARE(console.toPlainText(), "after");
}

void TestConsole::saveLog_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("name with extension") << "run.txt"
                                         << "run.txt";
    QTest::newRow("name without extension") << "run"
                                            << "run.txt";
    QTest::newRow("dialog closed") << ""
                                   << "";
}

void TestConsole::saveLog()
{
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QTemporaryDir work;
    ScriptedDialogs dialogs;
    FileDialogs::install(&dialogs);
    Console console;
    console.appendLine(QString::fromUtf8("Title: ドラゴンクエスト"));
    console.appendLine(Console::separator);
    console.appendLine(">Success!");
    if (!typed.isEmpty())
        dialogs.answers << work.filePath(typed);
    std::unique_ptr<QMenu> menu(console.createLogMenu());
    menuAction(menu.get(), "saveLogAction")->trigger();
    FileDialogs::install(nullptr);

    QCOMPARE(dialogs.asked.size(), 1);
    QVERIFY2(QRegularExpression(
                 "^save\\|Save log as...\\|.*/keshdumper-log-\\d{8}-\\d{6}\\.txt\\|Log \\(\\*\\.txt\\)$")
                 .match(dialogs.asked[0])
                 .hasMatch(),
             qPrintable(dialogs.asked[0]));
    QCOMPARE(QDir(work.path()).entryList(QDir::Files), saved.isEmpty() ? QStringList() : QStringList{saved});
    if (saved.isEmpty())
        return;
    QFile file(work.filePath(saved));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()), console.toPlainText() + "\n");
    QVERIFY(console.toPlainText().startsWith(QString::fromUtf8("Title: ドラゴンクエスト\n")));
}

void TestConsole::unwritableLogFileIsSaid()
{
    QTemporaryDir work;
    const QString path = work.filePath("no such folder/run.txt");
    ScriptedDialogs dialogs;
    dialogs.answers << path;
    FileDialogs::install(&dialogs);
    Console console;
    console.appendLine("line");
    console.saveLog();
    FileDialogs::install(nullptr);
    QCOMPARE(console.toPlainText(),
             "line\nCannot save the log to the file:\n" + path + "\nNo such file or directory");
}

QTEST_MAIN(TestConsole)
#include "tst_console.moc"
