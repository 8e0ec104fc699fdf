#include "ui/console.h"

#include <QPalette>
#include <QProgressBar>
#include <QTextCursor>

const QString Console::separator = QStringLiteral("<hr><br>");

Console::Console(QWidget *parent) : QTextEdit(parent)
{
    setMinimumWidth(400);
    setReadOnly(true);
    QPalette pal = palette();
    const QBrush base(QColor(112, 146, 190));
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setBrush(group, QPalette::Base, base);
    setPalette(pal);
    setFont(QFont(QStringLiteral("Courier"), 9));
}

void Console::appendLine(const QString &text)
{
    append(text);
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

void showProgress(QProgressBar *bar, int ile, int max)
{
    bar->setMinimum(0);
    bar->setMaximum(max);
    bar->setValue(ile);
}
