#include "ui/console.h"

#include "operations/userfile.h"
#include "ui/filepicker.h"
#include "ui/questions.h"

#include <QContextMenuEvent>
#include <QDateTime>
#include <QFontDatabase>
#include <QMenu>
#include <QPalette>
#include <QProgressBar>
#include <QTextBlock>
#include <QTextCursor>

#include <memory>

const QString Console::separator = QStringLiteral("<hr><br>");

namespace
{

QAction *addNamedAction(QMenu *menu, const QString &text, const char *name, const QKeySequence &keys = {})
{
    QAction *action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(keys);
    return action;
}

} // namespace

QFont Console::logFont()
{
#ifdef Q_OS_WIN
    // Windows' own Courier is a bitmap face, which Qt draws as nothing there.
    const QStringList installed = QFontDatabase().families();
    for (const char *family : {"Courier New", "Consolas", "Lucida Console", "DejaVu Sans Mono"}) {
        if (installed.contains(QLatin1String(family), Qt::CaseInsensitive))
            return QFont(QLatin1String(family), 9);
    }
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(9);
    return fixed;
#else
    return QFont(QStringLiteral("Courier"), 9);
#endif
}

Console::Console(QWidget *parent) : QTextEdit(parent)
{
    setMinimumWidth(400);
    setReadOnly(true);
    QPalette pal = palette();
    const QBrush base(QColor(112, 146, 190));
    // Dark text on the log's own background, whatever the desktop's palette.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setBrush(group, QPalette::Base, base);
        pal.setColor(group, QPalette::Text, Qt::black);
    }
    setPalette(pal);
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(2);
    showFocus(false);
    setFont(logFont());
}

// One blank line at most, never one right after the separator: the workers'
// line breaks of their own must not pad the log.
void Console::appendLine(const QString &text)
{
    if (text == separator) {
        appendSeparator();
        return;
    }
    QString entry = text;
    entry.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (entry.trimmed().isEmpty())
        entry.clear();
    const bool afterBlank = lastBlockIsBlank();
    if (afterBlank) {
        while (entry.startsWith(QLatin1Char('\n')))
            entry.remove(0, 1);
        if (entry.isEmpty()) {
            showEnd();
            return;
        }
    }
    const int firstNew = document()->blockCount();
    append(entry);
    // A new block takes on the format of the one before it, the rule's too.
    for (QTextBlock block = document()->findBlockByNumber(firstNew); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        if (!format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth))
            continue;
        format.clearProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
        QTextCursor(block).setBlockFormat(format);
    }
    showEnd();
}

void Console::appendSeparator()
{
    if (!lastBlockIsBlank())
        append(QString());
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    QTextBlockFormat rule = cursor.blockFormat();
    rule.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                     QTextLength(QTextLength::PercentageLength, 100));
    cursor.insertBlock(rule);
    showEnd();
}

bool Console::endsWithRule() const
{
    return document()->lastBlock().blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
}

// The frame takes the highlight while the log has the keyboard, so that Tab shows where it went.
void Console::showFocus(bool focused)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, focused ? pal.color(QPalette::Highlight) : pal.color(QPalette::Mid));
    setPalette(pal);
}

void Console::focusInEvent(QFocusEvent *event)
{
    showFocus(true);
    QTextEdit::focusInEvent(event);
}

void Console::focusOutEvent(QFocusEvent *event)
{
    showFocus(false);
    QTextEdit::focusOutEvent(event);
}

void Console::clearAfterAsking()
{
    if (Questions::current().confirm(this, tr("Clear"),
                                     tr("Clear the whole log? What it shows cannot be brought back.")))
        clear();
}

bool Console::lastBlockIsBlank() const
{
    return document()->lastBlock().text().trimmed().isEmpty();
}

void Console::showEnd()
{
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::End);
    setTextCursor(cursor);
}

void Console::appendVerdict(int err, const QString &success, const QString &failure)
{
    if (err == 0)
        appendLine(failure);
    else if (err == 1)
        appendLine(success);
    appendLine(separator);
}

QMenu *Console::createLogMenu()
{
    auto *menu = new QMenu(this);
    QAction *copyAction = addNamedAction(menu, tr("Copy"), "copyAction", QKeySequence::Copy);
    copyAction->setEnabled(textCursor().hasSelection());
    connect(copyAction, &QAction::triggered, this, &Console::copy);
    connect(addNamedAction(menu, tr("Select All"), "selectAllAction", QKeySequence::SelectAll),
            &QAction::triggered, this, &Console::selectAll);
    menu->addSeparator();
    connect(addNamedAction(menu, tr("Save log as..."), "saveLogAction"), &QAction::triggered, this,
            &Console::saveLog);
    connect(addNamedAction(menu, tr("Clear"), "clearAction"), &QAction::triggered, this,
            &Console::clearAfterAsking);
    return menu;
}

void Console::saveLog()
{
    const QString suggested = QStringLiteral("keshdumper-log-") +
                              QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString path =
        FilePicker(this, QStringLiteral("logs"), tr("Log (*.txt)")).save(tr("Save log as..."), suggested);
    if (path.isEmpty())
        return;
    QByteArray text = toPlainText().toUtf8() + '\n';
#ifdef Q_OS_WIN
    text.replace("\n", "\r\n");
#endif
    QString reason;
    if (writeWholeFile(path, reinterpret_cast<const uint8_t *>(text.constData()), text.size(), &reason))
        return;
    appendLine(tr("Cannot save the log to the file:") + QLatin1Char('\n') + path + QLatin1Char('\n') +
               reason);
}

void Console::contextMenuEvent(QContextMenuEvent *event)
{
    std::unique_ptr<QMenu> menu(createLogMenu());
    menu->exec(event->globalPos());
}

void showProgress(QProgressBar *bar, int ile, int max)
{
    bar->setMinimum(0);
    bar->setMaximum(max);
    bar->setValue(ile);
}
