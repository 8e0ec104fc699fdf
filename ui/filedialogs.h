#pragma once
// The one way the program asks the user for a file. The system's dialogs by
// default; tests install their own answers.
#include <QString>

class QWidget;

class FileDialogs {
public:
    virtual ~FileDialogs() = default;

    // The chosen path, or an empty string when the user closed the dialog.
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter);
    // As saveFileName, for a file that must exist.
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter);

    // The dialogs every later request goes through.
    static FileDialogs &current();
    // Installs d (not owned); nullptr restores the system's dialogs.
    static void install(FileDialogs *d);
};
