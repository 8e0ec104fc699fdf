#include "operations/inesheader.h"

#include "device/channel.h"
#include "operations/famicomthread.h"
#include "operations/operationkind.h"

#include <algorithm>
#include <array>

namespace
{

constexpr std::array<uint8_t, 4> kSignature = {0x4E, 0x45, 0x53, 0x1A};
constexpr int kPrgUnit = 16384;
constexpr int kChrUnit = 8192;

// Flags 6: mapper low nibble, four-screen, battery, vertical mirroring.
uint8_t flags6(int mapper, int mirroring, int saveSize)
{
    uint8_t flags = static_cast<uint8_t>((mapper & 0x0F) << 4);
    if (mirroring == Vertical)
        flags |= 0x01;
    if (mirroring == FourScreen)
        flags |= 0x08;
    if (saveSize != 0)
        flags |= 0x02;
    return flags;
}

} // namespace

void buildInesHeader(FamicomThread &worker)
{
    if (worker.buffer.size() < kInesHeaderSize)
        return;
    uint8_t *header = worker.buffer.data();
    std::fill(header, header + kInesHeaderSize, 0);
    std::copy(kSignature.begin(), kSignature.end(), header);
    header[4] = static_cast<uint8_t>(worker.prgSize / kPrgUnit);
    header[5] = static_cast<uint8_t>(worker.chrSize / kChrUnit);
    header[6] = flags6(worker.mmcType, worker.mirType, worker.ramSize);
    header[7] = static_cast<uint8_t>(worker.mmcType & 0xF0);
}

InesHeaderCheck checkInesHeader(const QString &path)
{
    std::array<uint8_t, kInesHeaderSize> header{};
    InesHeaderCheck check;
    const QByteArray name = path.toLocal8Bit();
    if (read_file_at(name.constData(), header.data(), kInesHeaderSize, 0) < kInesHeaderSize)
        return check;
    if (!std::equal(kSignature.begin(), kSignature.end(), header.begin())) {
        check.verdict = InesHeaderVerdict::BadSignature;
        return check;
    }
    check.verdict = InesHeaderVerdict::Accepted;
    check.mapper = (header[7] & 0xF0) | (header[6] >> 4);
    return check;
}

int inesPrgSize(const uint8_t *header)
{
    return header[4] * kPrgUnit;
}

int inesChrSize(const uint8_t *header)
{
    return header[5] * kChrUnit;
}
