/*
 * Wraps the file dialogs with a remembered folder for each kind of file. save and open both build
 * a starting path from folder, complete the extension of the answer where needed, and store its
 * folder through remember. A cancelled dialog or a refused replacement returns before remember, so
 * the stored folder stays.
 */
#include "ui/filepicker.h"

#include "ui/filedialogs.h"
#include "ui/questions.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

FilePicker::FilePicker(QWidget *parent, const QString &kind, const QString &filter)
    : parent(parent), key(QStringLiteral("folders/") + kind), filter(filter),
      extension(FileDialogs::filterExtension(filter))
{
}

QString FilePicker::save(const QString &caption, const QString &suggestedBaseName) const
{
    QString chosen =
        FileDialogs::current().saveFileName(parent, caption, suggestedPath(suggestedBaseName), filter);
    if (chosen.isEmpty())
        return QString();
    // With extension "nes", "game" becomes "game.nes", while "game.v1" already has a suffix and is
    // kept.
    if (QFileInfo(chosen).suffix().isEmpty() && !extension.isEmpty()) {
        chosen += QLatin1Char('.') + extension;
        // The dialog asked about the name as typed, not about this one.
        if (QFileInfo::exists(chosen) &&
            !Questions::current().confirm(
                parent, caption,
                tr("%1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(chosen))))
            return QString();
    }
    remember(chosen);
    return chosen;
}

QString FilePicker::open(const QString &caption, const QString &suggestedBaseName) const
{
    const QString suggested = suggestedPath(suggestedBaseName);
    // A suggestion that does not exist would be useless for opening, so the dialog then starts in
    // the folder alone.
    const QString start = QFileInfo(suggested).isFile() ? suggested : folder();
    QString chosen = FileDialogs::current().openFileName(parent, caption, start, filter);
    if (chosen.isEmpty())
        return QString();
    const QString withExtension = chosen + QLatin1Char('.') + extension;
    // A name that exists as typed wins; "game" turns into "game.nes" only if the first is missing
    // and the second is there.
    if (!QFileInfo::exists(chosen) && QFileInfo(chosen).suffix().isEmpty() &&
        QFileInfo::exists(withExtension))
        chosen = withExtension;
    remember(chosen);
    return chosen;
}

QString FilePicker::folder() const
{
    const QString last = QSettings().value(key).toString();
    // The stored folder may have been deleted or be on a drive now unplugged.
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString FilePicker::suggestedPath(const QString &baseName) const
{
    if (baseName.isEmpty())
        return folder();
    return QDir(folder()).filePath(extension.isEmpty() ? baseName : baseName + QLatin1Char('.') + extension);
}

void FilePicker::remember(const QString &chosen) const
{
    const QFileInfo file(chosen);
    // Only the folder is stored, not the file name, and only if it exists.
    if (file.absoluteDir().exists())
        QSettings().setValue(key, file.absolutePath());
}
