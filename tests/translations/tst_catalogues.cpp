// Every text the program passes through tr() must have a real translation in
// each of the three catalogues, and no catalogue may carry a stale text.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

using Messages = QHash<QString, QString>; // "context\nsource" -> translation

static Messages readCatalogue(const QString &path)
{
    Messages messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context, source;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("source"))
            source = xml.readElementText();
        else if (xml.name() == QLatin1String("translation")) {
            const bool obsolete = xml.attributes().value("type") == QLatin1String("vanished") ||
                                  xml.attributes().value("type") == QLatin1String("obsolete");
            const QString text = xml.readElementText();
            if (!obsolete)
                messages.insert(context + '\n' + source, text);
        }
    }
    return messages;
}

class TestCatalogues : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void complete_data();
    void complete();
    void messagesNameTranslatedButtons_data();
    void messagesNameTranslatedButtons();

  private:
    QTemporaryDir work;
    Messages used;
};

void TestCatalogues::messagesNameTranslatedButtons_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::newRow("zh") << "fc3_chs.ts";
    QTest::newRow("ja") << "fc3_jpn.ts";
}

// A message that tells the user to press a button names it as the button reads.
void TestCatalogues::messagesNameTranslatedButtons()
{
    QFETCH(QString, catalogue);
    const Messages messages = readCatalogue(QStringLiteral(KESH_SOURCE_DIR "/translations/") + catalogue);
    static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)|&"));
    for (const char *button : {"&Info", "&Read RAM", "&FLASH", "&Write RAM"}) {
        const QString english = QString(button).remove('&');
        const QString label = QString(messages.value(QStringLiteral("MainTab\n") + button)).remove(mnemonic);
        QVERIFY2(!label.isEmpty(), button);
        const QRegularExpression named(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(english)));
        for (auto it = messages.begin(); it != messages.end(); ++it) {
            QString source = it.key().section('\n', 1);
            if (source == english || source.remove('&') == english || !named.match(source).hasMatch())
                continue;
            QVERIFY2(it.value().contains(label) && !named.match(it.value()).hasMatch(),
                     qPrintable(it.key() + " -> " + it.value()));
        }
    }
}

void TestCatalogues::initTestCase()
{
    QStringList folders;
    for (const char *dir : {"app", "ui", "scripting", "operations", "cartdb", "identify", "firmware", "cli"})
        if (QDir(QStringLiteral(KESH_SOURCE_DIR "/") + dir).exists())
            folders << QStringLiteral(KESH_SOURCE_DIR "/") + dir;
    const QString extracted = work.filePath("extracted.ts");
    QProcess lupdate;
    lupdate.start(QStringLiteral(KESH_LUPDATE), QStringList() << "-silent" << "-no-obsolete" << folders
                                                             << "-ts" << extracted);
    QVERIFY(lupdate.waitForFinished(120000));
    QCOMPARE(lupdate.exitCode(), 0);
    used = readCatalogue(extracted);
    QVERIFY(!used.isEmpty());
}

void TestCatalogues::complete_data()
{
    QTest::addColumn<QString>("catalogue");
    for (const char *name : {"fc3_chs.ts", "fc3_jpn.ts", "fc3_en.ts"})
        QTest::newRow(name) << QStringLiteral(KESH_SOURCE_DIR "/translations/") + name;
}

void TestCatalogues::complete()
{
    QFETCH(QString, catalogue);
    const Messages present = readCatalogue(catalogue);
    QStringList missing, stale;
    for (auto it = used.cbegin(); it != used.cend(); ++it)
        if (present.value(it.key()).isEmpty())
            missing << it.key();
    for (auto it = present.cbegin(); it != present.cend(); ++it)
        if (!used.contains(it.key()))
            stale << it.key();
    QVERIFY2(missing.isEmpty(), qPrintable("untranslated:\n" + missing.join("\n---\n")));
    QVERIFY2(stale.isEmpty(), qPrintable("not used by the program:\n" + stale.join("\n---\n")));
}

QTEST_GUILESS_MAIN(TestCatalogues)
#include "tst_catalogues.moc"
