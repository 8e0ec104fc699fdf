#pragma once
// Asks for one kind of file (images, saves, logs) through FileDialogs: in the
// folder last used for that kind, kept between runs, with a suggested name,
// and with the filter's extension added to a name typed without one.
#include <QCoreApplication>
#include <QString>

class QWidget;

class FilePicker
{
    Q_DECLARE_TR_FUNCTIONS(FilePicker)
  public:
    FilePicker(QWidget *parent, const QString &kind, const QString &filter);

    // A file to write; an existing file that only the added extension names
    // is replaced only when the user agrees. Empty when nothing was chosen.
    QString save(const QString &caption, const QString &suggestedBaseName) const;
    // A file to read; the suggested name is offered only where that file exists.
    QString open(const QString &caption, const QString &suggestedBaseName) const;

    // The folder the next dialog of this kind opens in: the last one used
    // while it exists, else the user's documents folder, else the home folder.
    QString folder() const;

  private:
    QString suggestedPath(const QString &baseName) const;
    void remember(const QString &chosen) const;

    QWidget *parent;
    QString key;
    QString filter;
    QString extension;
};
