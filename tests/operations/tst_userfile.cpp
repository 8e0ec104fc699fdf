// The user's files through the system: a result replaces a file whole or not
// at all, keeping what the user set on it.
#include "operations/userfile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace
{

const QByteArray kOld("the file as the user had it");

bool write(const QString &path, const QByteArray &bytes, QString *reason = nullptr)
{
    return writeWholeFile(path, reinterpret_cast<const uint8_t *>(bytes.constData()), bytes.size(), reason);
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

} // namespace

class TestUserFile : public QObject
{
    Q_OBJECT
  private slots:
    void replacesTheFileALinkNamesAndKeepsItsMode();
    void failedWriteLeavesTheOldFile_data();
    void failedWriteLeavesTheOldFile();
    void onlyRegularFilesAreRead();
};

void TestUserFile::replacesTheFileALinkNamesAndKeepsItsMode()
{
    QTemporaryDir dir;
    const QString target = dir.filePath("saves/game.sav");
    QVERIFY(QDir().mkpath(dir.filePath("saves")));
    QVERIFY(write(target, kOld));
    QCOMPARE(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    QVERIFY(QFile::link(target, dir.filePath("link.sav")));
    QVERIFY(write(dir.filePath("link.sav"), "new"));
    QCOMPARE(contents(target), QByteArray("new"));
    QVERIFY(QFileInfo(dir.filePath("link.sav")).isSymLink());
    QCOMPARE(
        int(QFileInfo(target).permissions() & 0x7777),
        int(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup));
    QCOMPARE(QDir(dir.filePath("saves")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"game.sav"});
}

void TestUserFile::failedWriteLeavesTheOldFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("larger than a file may grow") << "game.sav"
                                                 << "File too large";
    QTest::newRow("a folder") << "folder"
                              << "Is a directory";
    QTest::newRow("in a missing folder") << "missing/game.sav"
                                         << "No such file or directory";
}

void TestUserFile::failedWriteLeavesTheOldFile()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(write(dir.filePath("game.sav"), kOld));
    QVERIFY(QDir().mkpath(dir.filePath("folder")));
    rlimit before{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    small.rlim_cur = 16 * 1024;
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString reason;
    const bool written = write(dir.filePath(name), QByteArray(40 * 1024, 'x'), &reason);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    QVERIFY(!written);
    QTEST(reason, "reason");
    QCOMPARE(contents(dir.filePath("game.sav")), kOld);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{"folder", "game.sav"}));
}

// A FIFO would hold the reader until some writer came.
void TestUserFile::onlyRegularFilesAreRead()
{
    QTemporaryDir dir;
    QVERIFY(write(dir.filePath("list.xml"), kOld));
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("fifo")).constData(), 0600), 0);
    QVERIFY(QFile::link(dir.filePath("fifo"), dir.filePath("link")));
    QByteArray bytes;
    QString reason;
    QVERIFY(readRegularFile(dir.filePath("list.xml"), bytes, &reason));
    QCOMPARE(bytes, kOld);
    for (const char *name : {"fifo", "link", "."}) {
        QVERIFY(!readRegularFile(dir.filePath(name), bytes, &reason));
        QCOMPARE(reason, QStringLiteral("not a regular file"));
    }
    QVERIFY(!readRegularFile(dir.filePath("absent"), bytes, &reason));
    QCOMPARE(reason, QStringLiteral("No such file or directory"));
}

QTEST_GUILESS_MAIN(TestUserFile)
#include "tst_userfile.moc"
