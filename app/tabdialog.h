#pragma once
// The main window: a tab widget with the operations, update and about pages.
#include <QDialog>

class QTabWidget;

class TabDialog : public QDialog {
    Q_OBJECT
public:
    explicit TabDialog(QWidget *parent = nullptr);

private:
    QTabWidget *tabWidget;
};
