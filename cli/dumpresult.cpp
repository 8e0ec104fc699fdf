#include "cli/dumpresult.h"

#include "operations/chrtiles.h"
#include "operations/crc32.h"
#include "operations/famicomthread.h"
#include "operations/inesheader.h"
#include "operations/romhashes.h"
#include "operations/settingchoices.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace
{

// The ROM of an image file without its header and trainer; empty when the file is no whole image.
QByteArray headerlessRom(const FileName &path, int &prgSize, int &chrSize)
{
    QByteArray bytes;
    if (!readRegularFile(path, bytes) || bytes.size() < kInesHeaderSize)
        return {};
    const InesLayout layout = inesLayout(reinterpret_cast<const uint8_t *>(bytes.constData()));
    if (layout.imageSize() > bytes.size())
        return {};
    prgSize = int(layout.prgSize);
    chrSize = int(layout.chrSize);
    return bytes.mid(int(layout.prgOffset()), prgSize + chrSize);
}

QString verificationName(const BankChecks &checks)
{
    const auto all = [&checks](BankChecks::State state) {
        const auto is = [state](BankChecks::State each) { return each == state; };
        return std::all_of(checks.prg.begin(), checks.prg.end(), is) &&
               std::all_of(checks.chr.begin(), checks.chr.end(), is);
    };
    if (checks.empty())
        return QStringLiteral("not-read");
    if (all(BankChecks::KnownDump))
        return QStringLiteral("known-dump");
    if (all(BankChecks::ReadsAgree))
        return QStringLiteral("reads-agree");
    return QStringLiteral("not-verified");
}

QJsonArray unagreedBlocks(const std::vector<BankChecks::State> &blocks)
{
    QJsonArray kib;
    for (size_t i = 0; i < blocks.size(); ++i)
        if (blocks[i] == BankChecks::NeverAgreed)
            kib.append(int(i));
    return kib;
}

QString hex(uint32_t value)
{
    return QString::number(value, 16).rightJustified(8, QLatin1Char('0'));
}

QString mirroringName(int mirType)
{
    const SettingChoice *choice = choiceWithValue(mirTypeChoices, mirType);
    return choice ? QString::fromLatin1(choice->label).toLower() : QString::number(mirType);
}

} // namespace

void DumpResult::listen(FamicomThread &worker)
{
    // Kept on the worker's thread; read only once it has ended.
    QObject::connect(
        &worker, &FamicomThread::dump_read, &worker,
        [this](const QByteArray &bytes, const BankChecks &reported) {
            read = true;
            chr = bytes;
            checks = reported;
        },
        Qt::DirectConnection);
}

bool DumpResult::writeTileSheet(const FileName &path, const LogSink &log) const
{
    if (!read)
        return true;
    if (chr.isEmpty()) {
        log(tr("The board has no CHR ROM, so no tile sheet was written to %1.").arg(path.shown()));
        return true;
    }
    QString error;
    if (!ChrTiles::writePng(
            ChrTiles::sheet(reinterpret_cast<const uint8_t *>(chr.constData()), size_t(chr.size())), path,
            error)) {
        log(error);
        return false;
    }
    log(tr("Tile sheet written to %1.").arg(path.shown()));
    return true;
}

QString DumpResult::json(bool ok, const FileName &imagePath, const CartridgeSettings &settings,
                         const DumpCatalogue &catalogue) const
{
    QJsonObject result;
    result[QStringLiteral("ok")] = ok;
    result[QStringLiteral("mapper")] = settings.mmcType;
    result[QStringLiteral("mirroring")] = mirroringName(settings.mirType);
    result[QStringLiteral("verification")] = ok ? verificationName(checks) : QStringLiteral("failed");
    result[QStringLiteral("never_agreed_prg_kib")] = unagreedBlocks(checks.prg);
    result[QStringLiteral("never_agreed_chr_kib")] = unagreedBlocks(checks.chr);
    int prgSize = 0, chrSize = 0;
    const QByteArray rom = ok ? headerlessRom(imagePath, prgSize, chrSize) : QByteArray();
    if (!rom.isEmpty()) {
        const auto *bytes = reinterpret_cast<const uint8_t *>(rom.constData());
        const uint32_t prgCrc = crc32(bytes, size_t(prgSize));
        const uint32_t chrCrc = crc32(bytes + prgSize, size_t(chrSize));
        const RomHashes hashes = RomHashes::of(bytes, size_t(rom.size()));
        QString title = catalogue.knownDump(prgCrc, chrCrc);
        if (title.isEmpty() && settings.expected.known && settings.expected.prgCrc == prgCrc &&
            settings.expected.chrCrc == chrCrc)
            title = settings.expected.title;
        result[QStringLiteral("file")] = QFileInfo(imagePath.shown()).absoluteFilePath();
        result[QStringLiteral("title")] = title.isEmpty() ? QJsonValue() : QJsonValue(title);
        result[QStringLiteral("prg_size")] = prgSize;
        result[QStringLiteral("chr_size")] = chrSize;
        result[QStringLiteral("prg_crc32")] = hex(prgCrc);
        result[QStringLiteral("chr_crc32")] = hex(chrCrc);
        result[QStringLiteral("crc32")] = hex(hashes.crc32);
        result[QStringLiteral("md5")] = QLatin1String(hashes.md5);
        result[QStringLiteral("sha1")] = QLatin1String(hashes.sha1);
        result[QStringLiteral("sha256")] = QLatin1String(hashes.sha256);
    } else {
        result[QStringLiteral("file")] = QJsonValue();
        result[QStringLiteral("prg_size")] = settings.prgSize;
        result[QStringLiteral("chr_size")] = settings.chrSize;
    }
    return QString::fromUtf8(QJsonDocument(result).toJson(QJsonDocument::Indented));
}
