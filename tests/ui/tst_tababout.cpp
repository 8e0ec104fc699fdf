#include "ui/tababout.h"

#include <QDesktopServices>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QtTest>

// Stands in for the system's browser and mail program.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

class TestTabAbout : public QObject {
    Q_OBJECT
private slots:
    void texts();
    void librariesNameTheRunningVersions();
    void linkTargets_data();
    void linkTargets();
    void linksOpenOutside_data();
    void linksOpenOutside();
};

static QStringList labelTexts(const QGroupBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->layout()->count(); ++i)
        texts << qobject_cast<QLabel *>(box->layout()->itemAt(i)->widget())->text();
    return texts;
}

void TestTabAbout::texts()
{
    TabAbout tab;
    auto *box = tab.findChild<QGroupBox *>("aboutGroup");
    QCOMPARE(box->title(), "Vorel Cartridge Driver/Dumper");
    const QStringList texts = labelTexts(box);
    QCOMPARE(texts.size(), 6);
    QCOMPARE(texts[1], "Kesh Cartridge Dumper");
    QCOMPARE(texts[2].count('\n'), 1);
    QVERIFY(texts[3].startsWith("Web site: <a href="));
    QVERIFY(texts[4].startsWith("Email: <a href="));
    QCOMPARE(texts[5], "This program and device, called set, enables to:\n"
                       "- make game backups from owned cartridges and play them on PC,\n"
                       "- transfer game saves between cartridge and PC,\n"
                       "- test written by yourself games directly on console \n"
                       "  (rewritable cartridge required).\n");
}

void TestTabAbout::librariesNameTheRunningVersions()
{
    TabAbout tab;
    const QStringList lines = tab.findChild<QLabel *>("librariesLabel")->text().split('\n');
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines[0].left(22), "* Squirrel 3.1 stable ");
    QVERIFY(lines[1].startsWith("  "));
    QCOMPARE(lines[2], "");
    QVERIFY(lines[3].startsWith("* Qt " + QString(qVersion()) + " "));
    QVERIFY(lines[4].startsWith("  "));
}

void TestTabAbout::linkTargets_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QUrl>("target");
    const QString here = QCoreApplication::applicationDirPath();
    QTest::newRow("mail") << "someone@example.org" << QUrl("mailto:someone@example.org");
    QTest::newRow("web") << "https://example.org/dumper" << QUrl("https://example.org/dumper");
    QTest::newRow("beside program") << "README.md" << QUrl::fromLocalFile(here + "/README.md");
    QTest::newRow("absolute file") << "/usr/share/doc/x.html" << QUrl::fromLocalFile("/usr/share/doc/x.html");
}

void TestTabAbout::linkTargets()
{
    QFETCH(QString, address);
    QFETCH(QUrl, target);
    QCOMPARE(TabAbout::linkTarget(address), target);
}

void TestTabAbout::linksOpenOutside_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("web") << "webLabel"
                         << "Web site: ";
    QTest::newRow("mail") << "mailLabel"
                          << "Email: ";
}

void TestTabAbout::linksOpenOutside()
{
    QFETCH(QString, name);
    QFETCH(QString, prefix);
    UrlRecorder recorder;
    for (const char *scheme : {"file", "mailto", "http", "https"})
        QDesktopServices::setUrlHandler(scheme, &recorder, "open");
    TabAbout tab;
    tab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tab));
    auto *label = tab.findChild<QLabel *>(name);
    QVERIFY(label->openExternalLinks());
    const QStringList before = labelTexts(tab.findChild<QGroupBox *>("aboutGroup"));
    const QPoint onLink(label->contentsRect().left() + label->fontMetrics().horizontalAdvance(prefix) + 4,
                        label->height() / 2);
    QTest::mouseClick(label, Qt::LeftButton, {}, onLink);
    QTRY_COMPARE(recorder.opened.size(), 1);
    QVERIFY(label->text().contains(recorder.opened[0].toString(QUrl::FullyEncoded).toHtmlEscaped()));
    QCOMPARE(labelTexts(tab.findChild<QGroupBox *>("aboutGroup")), before);
    for (const char *scheme : {"file", "mailto", "http", "https"})
        QDesktopServices::unsetUrlHandler(scheme);
}

QTEST_MAIN(TestTabAbout)
#include "tst_tababout.moc"
