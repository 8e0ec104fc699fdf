#include "ui/console.h"

#include <QProgressBar>
#include <QScrollBar>
#include <QTextBlock>
#include <QtTest>

class TestConsole : public QObject {
    Q_OBJECT
private slots:
    void look();
    void separatorIsRichText();
    void lineBreaksStartParagraphs();
    void viewFollowsNewestEntry();
    void verdicts_data();
    void verdicts();
    void progress();
};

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

void TestConsole::progress()
{
    QProgressBar bar;
    showProgress(&bar, 3, 4);
    QCOMPARE(bar.minimum(), 0);
    QCOMPARE(bar.maximum(), 4);
    QCOMPARE(bar.value(), 3);
    QCOMPARE(bar.text(), "75%");
}

QTEST_MAIN(TestConsole)
#include "tst_console.moc"
