#pragma once
// The one way the program asks the user a yes-or-no question. A message box
// by default; tests install their own answers.
#include <QString>

class QWidget;

class Questions
{
  public:
    virtual ~Questions() = default;

    // True when the user agrees; the answer that changes nothing is the default.
    virtual bool confirm(QWidget *parent, const QString &title, const QString &question);

    // The questions every later request goes through.
    static Questions &current();
    // Installs q (not owned); nullptr restores the message box.
    static void install(Questions *q);
};
