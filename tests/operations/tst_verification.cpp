// Dump verification and read-backs on their own, over a pass whose reads a
// test scripts: what may be called verified, what is learned, and the line a
// refusal gives.
#include "operations/crc32.h"
#include "operations/dumpverification.h"
#include "operations/readback.h"

#include <QtTest>

#include <functional>

namespace
{

constexpr int kPrgOffset = 16;

class Pass : public ScriptPass
{
  public:
    QStringList lines;
    void report(const QString &text) override { lines << text; }
    void reportProgress(int, int) override {}
};

class Catalogue : public DumpCatalogue
{
  public:
    uint32_t prgCrc = 0;
    uint32_t chrCrc = 0;
    mutable std::vector<VerifiedDump> learned;
    QString knownDump(uint32_t prg, uint32_t chr) const override
    {
        return prg == prgCrc && chr == chrCrc ? QStringLiteral("Known Game") : QString();
    }
    LearnResult learnVerifiedDump(const VerifiedDump &dump) const override
    {
        learned.push_back(dump);
        return {LearnResult::Added, {}, {}};
    }
};

// Bytes that differ from their neighbours and use every data line.
std::vector<uint8_t> cartridgeBytes(int size, int seed)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    for (int i = 0; i < size; ++i)
        bytes[size_t(i)] = uint8_t(i * 7 + i / 256 + seed);
    return bytes;
}

void setDump(Pass &pass, const std::vector<uint8_t> &prg, const std::vector<uint8_t> &chr)
{
    pass.operation = DumpRom;
    pass.prgOffset = kPrgOffset;
    pass.prgSize = int(prg.size());
    pass.chrSize = int(chr.size());
    pass.keyCrc = 0x1234;
    pass.buffer.assign(size_t(kPrgOffset), 0);
    pass.buffer.insert(pass.buffer.end(), prg.begin(), prg.end());
    pass.buffer.insert(pass.buffer.end(), chr.begin(), chr.end());
}

} // namespace

class TestVerification : public QObject
{
    Q_OBJECT
  private slots:
    void dump_data();
    void dump();
    void readBack_data();
    void readBack();
};

enum class Second { Same, Different, Fails };
Q_DECLARE_METATYPE(Second)
Q_DECLARE_METATYPE(OperationKind)

void TestVerification::dump_data()
{
    QTest::addColumn<bool>("known");
    QTest::addColumn<bool>("expectedOther");
    QTest::addColumn<bool>("guessed");
    QTest::addColumn<int>("stuckLine");
    QTest::addColumn<bool>("blank");
    QTest::addColumn<Second>("second");
    QTest::addColumn<bool>("verified");
    QTest::addColumn<int>("reads");
    QTest::addColumn<int>("learned");
    QTest::addColumn<QString>("line");
    QTest::newRow("known dump: one read") << true << false << false << -1 << false << Second::Fails << true
                                          << 1 << 1 << "Verified: Known Game matches a known dump.";
    QTest::newRow("unknown: two agree")
        << false << false << false << -1 << false << Second::Same << true << 2 << 1
        << "Verified: two reads agree. The dump is unknown to the database.";
    QTest::newRow("a guess is not learned")
        << false << false << true << -1 << false << Second::Same << true << 2 << 0
        << "Verified: two reads agree. The dump is unknown to the database.";
    QTest::newRow("never agree") << false << false << false << -1 << false << Second::Different << false
                                 << DumpVerification::kMaxReads << 0 << "The reads never agreed at";
    QTest::newRow("second read fails") << false << false << false << -1 << false << Second::Fails << false
                                       << 2 << 0 << "Reading again to compare...";
    QTest::newRow("contradicts the identified")
        << false << true << false << -1 << false << Second::Same << false << 1 << 0
        << "The dump does not match the identified cartridge";
    QTest::newRow("stuck D3 agrees with itself")
        << false << false << false << 3 << false << Second::Same << false << 2 << 0
        << "Data line D3 reads 0 in every byte of the PRG";
    QTest::newRow("blank PRG") << false << false << false << -1 << true << Second::Same << false << 1 << 0
                               << "No cartridge data was seen: the PRG reads as 0xff everywhere.";
}

void TestVerification::dump()
{
    QFETCH(bool, known);
    QFETCH(bool, expectedOther);
    QFETCH(bool, guessed);
    QFETCH(int, stuckLine);
    QFETCH(bool, blank);
    QFETCH(Second, second);
    std::vector<uint8_t> prg = blank ? std::vector<uint8_t>(32768, 0xFF) : cartridgeBytes(32768, 1);
    if (stuckLine >= 0)
        for (uint8_t &byte : prg)
            byte &= uint8_t(~(1 << stuckLine));
    const std::vector<uint8_t> chr = cartridgeBytes(8192, 2);
    Pass pass;
    setDump(pass, prg, chr);
    Catalogue catalogue;
    if (known) {
        catalogue.prgCrc = crc32(prg.data(), prg.size());
        catalogue.chrCrc = crc32(chr.data(), chr.size());
    }
    ExpectedDump expected;
    expected.guessed = guessed;
    if (expectedOther) {
        expected.known = true;
        expected.title = QStringLiteral("Other Game");
        expected.prgCrc = 0xDEAD;
    }
    int reads = 1;
    const std::vector<uint8_t> first = pass.buffer;
    DumpVerification verification(pass, &catalogue, expected,
                                  [&pass](const QString &text) { pass.report(text); });
    verification.learnAs(4, Vertical);
    const bool verified = verification.verify([&] {
        ++reads;
        if (second == Second::Fails)
            return false;
        pass.buffer = first;
        if (second == Second::Different)
            for (size_t i = size_t(kPrgOffset) + size_t(reads); i < pass.buffer.size(); i += 1024)
                pass.buffer[i] ^= uint8_t(reads);
        return true;
    });

    QTEST(verified, "verified");
    QTEST(reads, "reads");
    QTEST(int(catalogue.learned.size()), "learned");
    QFETCH(QString, line);
    QVERIFY2(pass.lines.last().startsWith(line), qPrintable(pass.lines.join('\n')));
    if (!catalogue.learned.empty()) {
        const VerifiedDump &dump = catalogue.learned.front();
        QCOMPARE(dump.keyCrc, 0x1234u);
        QCOMPARE(dump.mapper, 4);
        QCOMPARE(dump.prgSize, 32768);
        QCOMPARE(dump.prgCrc, crc32(prg.data(), prg.size()));
        QCOMPARE(dump.title, known ? QStringLiteral("Known Game") : QString());
    }
}

void TestVerification::readBack_data()
{
    QTest::addColumn<OperationKind>("kind");
    QTest::addColumn<int>("corruptAt"); // in the bytes read back, -1 for none
    QTest::addColumn<QString>("line");
    QTest::newRow("image equal") << FlashRom << -1
                                 << "Verified: the cartridge reads back equal to the image.";
    QTest::newRow("image CHR differs") << FlashRom << kPrgOffset + 32768 + 0x21
                                       << "The cartridge reads back differently from the image, first at CHR "
                                          "offset 0x21.";
    QTest::newRow("save equal") << WriteSave << -1
                                << "Verified: the save memory reads back equal to the file.";
    QTest::newRow("save differs")
        << WriteSave << 0x7ff
        << "The save memory reads back differently from the file, first at offset 0x7ff.";
}

void TestVerification::readBack()
{
    QFETCH(OperationKind, kind);
    QFETCH(int, corruptAt);
    Pass pass;
    std::vector<uint8_t> image;
    if (kind == FlashRom) {
        setDump(pass, cartridgeBytes(32768, 3), cartridgeBytes(8192, 4));
        image = pass.buffer;
    } else {
        pass.operation = WriteSave;
        pass.buffer = cartridgeBytes(8192, 5);
        pass.saveSize = 8192;
    }
    const std::vector<uint8_t> cartridge = kind == FlashRom ? image : pass.buffer;
    OperationKind readAs = FlashRom;
    ReadBack back(
        pass,
        [&](OperationKind read) {
            readAs = read;
            pass.buffer = cartridge;
            if (corruptAt >= 0)
                pass.buffer[size_t(corruptAt)] ^= 0x40;
            return true;
        },
        [&pass](const QString &text) { pass.report(text); });
    const bool equal = kind == FlashRom ? back.image(image, kPrgOffset, [] { return true; }) : back.save();

    QCOMPARE(equal, corruptAt < 0);
    QCOMPARE(readAs, kind == FlashRom ? DumpRom : ReadSave);
    QTEST(pass.lines.last(), "line");
}

QTEST_GUILESS_MAIN(TestVerification)
#include "tst_verification.moc"
