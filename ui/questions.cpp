/*
 * Asks through a modal message box, or through the object that install has put in its place.
 */
#include "ui/questions.h"

#include <QMessageBox>

namespace
{
Questions *installed = nullptr;
}

bool Questions::confirm(QWidget *parent, const QString &title, const QString &question)
{
    // Closing the box without choosing Yes counts as a refusal.
    return QMessageBox::question(parent, title, question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

Questions &Questions::current()
{
    static Questions system;
    return installed ? *installed : system;
}

void Questions::install(Questions *q)
{
    installed = q;
}
