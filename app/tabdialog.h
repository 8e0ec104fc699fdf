#pragma once
// The main window: a tab widget with the operations, update and about pages.
#include <QDialog>

class MainTab;
class QTabWidget;

class TabDialog : public QDialog {
    Q_OBJECT
public:
    explicit TabDialog(QWidget *parent = nullptr);

    // Escape, and closing the window: a running operation ends first.
    void reject() override;

private:
    QTabWidget *tabWidget;
    MainTab *mainTab;
};
