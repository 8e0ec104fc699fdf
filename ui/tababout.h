#pragma once
// The static page that says what the set is, what it is built on and how to
// reach its maker.
#include <QUrl>
#include <QWidget>

class QGroupBox;
class QLabel;
class QVBoxLayout;

class TabAbout : public QWidget {
    Q_OBJECT
public:
    explicit TabAbout(QWidget *parent = nullptr);

    // Where a configured contact address leads: "name@host" becomes a mail
    // link, a relative path a file beside the program, anything else a URL.
    static QUrl linkTarget(const QString &address);

private:
    QVBoxLayout *mainLayout;
    QGroupBox *groupBox;
    QVBoxLayout *groupLayout;
    QLabel *productLabel;
    QLabel *makerLabel;
    QLabel *webLabel;
    QLabel *descriptionLabel;
};
