#include "ui/filedialogs.h"

#include <QFileDialog>

namespace {
FileDialogs *installed = nullptr;
}

QString FileDialogs::saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                  const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

QString FileDialogs::openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                  const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

FileDialogs &FileDialogs::current()
{
    static FileDialogs system;
    return installed ? *installed : system;
}

void FileDialogs::install(FileDialogs *d)
{
    installed = d;
}
