/*
 * Asks for a path with a modal QFileDialog. Opening and saving share ask and differ only in the
 * mode they pass; callers reach both through current, so an installed object can answer in their
 * place.
 */
#include "ui/filedialogs.h"

#include <QFileDialog>
#include <QRegularExpression>

namespace {

FileDialogs *installed = nullptr;

QString ask(QWidget *parent, const QString &caption, const QString &start, const QString &filter,
            QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, caption, start, filter);
    dialog.setAcceptMode(mode);
    // Saving must accept a name that does not exist yet.
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The dialog adds it itself, so that its question before overwriting names the right file.
    dialog.setDefaultSuffix(FileDialogs::filterExtension(filter));
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

} // namespace

QString FileDialogs::saveFileName(QWidget *parent, const QString &caption, const QString &start,
                                  const QString &filter)
{
    return ask(parent, caption, start, filter, QFileDialog::AcceptSave);
}

QString FileDialogs::openFileName(QWidget *parent, const QString &caption, const QString &start,
                                  const QString &filter)
{
    return ask(parent, caption, start, filter, QFileDialog::AcceptOpen);
}

FileDialogs &FileDialogs::current()
{
    static FileDialogs system;
    // An installed object is held by bare pointer, so it must be uninstalled before it is
    // destroyed.
    return installed ? *installed : system;
}

void FileDialogs::install(FileDialogs *d)
{
    installed = d;
}

QString FileDialogs::filterExtension(const QString &filter)
{
    static const QRegularExpression firstPattern(QStringLiteral("\\*\\.(\\w+)"));
    // Without a match the result is empty: "All files (*)" gives no extension, and the dialog then
    // adds none.
    return firstPattern.match(filter).captured(1);
}
