#pragma once
// The cartridges Info learned, for the user to see and forget, each forget
// behind a question.
#include <QDialog>

class LearnedCartridges;
class QLabel;
class QPushButton;
class QTableWidget;

class LearnedDialog : public QDialog
{
    Q_OBJECT
  public:
    LearnedDialog(LearnedCartridges &learned, QWidget *parent = nullptr);

  private:
    void reload();
    void forgetSelected();
    void forgetEverything();
    void updateButtons();
    // Shows what came of a forget: how many went, or why nothing did.
    void reportForgotten(int count, const QString &reason);

    LearnedCartridges &learned;
    QTableWidget *table;
    QLabel *status;
    QPushButton *forgetButton;
    QPushButton *forgetAllButton;
};
