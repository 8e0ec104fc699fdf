#include "scripting/busrelay.h"

#include "device/bus.h"

#include <QDataStream>
#include <QVector>

#include <algorithm>
#include <cstring>

namespace
{

constexpr QDataStream::Version kVersion = QDataStream::Qt_5_15;
// No bus operation moves more than a 16-bit length; the save-block write
// passes its length whole, so allow one more bit of room.
constexpr int kMaxBytes = 0x20000;
constexpr int kMaxPairs = 128;

enum Operation : qint32 {
    ReadCpu,
    ReadPpu,
    WritePpu,
    WriteCpu,
    WriteCpuFlash,
    ProgramPrg,
    ProgramChr,
    WriteCpuBlock,
    WriteAndDump,
    ConfigureFlash,
    DeviceAnswers,
    ProgramPrgEach,
};

struct Request {
    qint32 operation = -1;
    qint32 address = 0;
    qint32 length = 0;
    QByteArray data;
    QVector<qint32> addresses;
    QVector<qint32> values;
};

BusRelay::Exchange exchange = nullptr;

QByteArray encode(const Request &request)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(kVersion);
    out << request.operation << request.address << request.length << request.data << request.addresses
        << request.values;
    return bytes;
}

// The result, and the bytes the operation delivered or changed in place.
int relay(const Request &request, uint8_t *bytes = nullptr, int capacity = 0)
{
    QDataStream in(exchange(encode(request)));
    in.setVersion(kVersion);
    qint32 result = 0;
    QByteArray data;
    in >> result >> data;
    if (in.status() != QDataStream::Ok)
        return 0;
    if (bytes)
        std::memcpy(bytes, data.constData(), size_t(std::min(capacity, int(data.size()))));
    return result;
}

Request pairs(Operation operation, const int *addresses, const int *values, int n)
{
    Request request;
    request.operation = operation;
    for (int i = 0; addresses && values && i < n; ++i) {
        request.addresses.append(addresses[i]);
        request.values.append(values[i]);
    }
    request.length = n;
    return request;
}

Request transfer(Operation operation, int address, const uint8_t *data, int n)
{
    Request request;
    request.operation = operation;
    request.address = address;
    request.length = n;
    if (data && n > 0)
        request.data = QByteArray(reinterpret_cast<const char *>(data), n);
    return request;
}

int readCpu(uint32_t address, uint8_t *dest, int n)
{
    return relay(transfer(ReadCpu, int(address), nullptr, n), dest, n);
}

int readPpu(uint32_t address, uint8_t *dest, int n)
{
    return relay(transfer(ReadPpu, int(address), nullptr, n), dest, n);
}

int writePpu(const int *addresses, const int *values, int n)
{
    return relay(pairs(WritePpu, addresses, values, n));
}

int writeCpu(const int *addresses, const int *values, int n)
{
    return relay(pairs(WriteCpu, addresses, values, n));
}

int writeCpuFlash(const int *addresses, const int *values, int n)
{
    return relay(pairs(WriteCpuFlash, addresses, values, n));
}

// Programming enciphers the bytes in place; the child's buffer gets them back so.
int programPrg(int address, uint8_t *data, int n)
{
    return relay(transfer(ProgramPrg, address, data, n), data, n);
}

int programChr(int address, uint8_t *data, int n)
{
    return relay(transfer(ProgramChr, address, data, n), data, n);
}

int writeCpuBlock(int address, const uint8_t *data, int n)
{
    return relay(transfer(WriteCpuBlock, address, data, n));
}

int writeAndDump(int address, uint8_t *dest, int n, const int *addresses, const int *values, int k)
{
    Request request = pairs(WriteAndDump, addresses, values, k);
    request.address = address;
    request.length = n;
    return relay(request, dest, n);
}

int configureFlash(const int values[4])
{
    return relay(pairs(ConfigureFlash, values, values, values ? 4 : 0));
}

int programPrgEach(int address, uint8_t *data, int n, const int *addresses, const int *values, int k)
{
    Request request = pairs(ProgramPrgEach, addresses, values, k);
    request.address = address;
    request.length = n;
    if (data && n > 0)
        request.data = QByteArray(reinterpret_cast<const char *>(data), n);
    return relay(request, data, n);
}

int deviceAnswers()
{
    return relay(pairs(DeviceAnswers, nullptr, nullptr, 0));
}

QByteArray reply(int result, const QByteArray &data = QByteArray())
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(kVersion);
    out << qint32(result) << data;
    return bytes;
}

bool sends(const Request &request)
{
    return request.operation == ProgramPrg || request.operation == ProgramChr ||
           request.operation == WriteCpuBlock || request.operation == ProgramPrgEach;
}

// A request the child's own relays could have made: anything else is refused untouched.
bool sound(const Request &request)
{
    return request.operation >= ReadCpu && request.operation <= ProgramPrgEach && request.length >= 0 &&
           request.length <= kMaxBytes && request.addresses.size() <= kMaxPairs &&
           request.addresses.size() == request.values.size() &&
           (!sends(request) || request.data.size() >= request.length);
}

// Reads into, or programs from, a buffer of the requested length.
QByteArray run(const Request &request, int &result)
{
    const int n = request.length;
    QByteArray bytes = sends(request) ? request.data.left(n) : QByteArray(n, '\0');
    uint8_t *data = reinterpret_cast<uint8_t *>(bytes.data());
    const int *addresses = request.addresses.constData();
    const int *values = request.values.constData();
    const int k = request.addresses.size();
    switch (request.operation) {
    case ReadCpu:
        result = BusOps.read_cpu(uint32_t(request.address), data, n);
        return bytes;
    case ReadPpu:
        result = BusOps.read_ppu(uint32_t(request.address), data, n);
        return bytes;
    case ProgramPrg:
        result = BusOps.program_prg(request.address, data, n);
        return bytes;
    case ProgramChr:
        result = BusOps.program_chr(request.address, data, n);
        return bytes;
    case WriteCpuBlock:
        result = BusOps.write_cpu_block(request.address, data, n);
        return QByteArray();
    case WriteAndDump:
        result = BusOps.write_and_dump(request.address, data, n, addresses, values, k);
        return bytes;
    case WritePpu:
        result = BusOps.write_ppu(addresses, values, k);
        return QByteArray();
    case WriteCpu:
        result = BusOps.write_cpu(addresses, values, k);
        return QByteArray();
    case WriteCpuFlash:
        result = BusOps.write_cpu_flash(addresses, values, k);
        return QByteArray();
    case ConfigureFlash:
        result = k == 4 ? BusOps.configure_flash(values) : 0;
        return QByteArray();
    case DeviceAnswers:
        result = BusOps.device_answers();
        return QByteArray();
    case ProgramPrgEach:
        result = BusOps.program_prg_each(request.address, data, n, addresses, values, k);
        return bytes;
    }
    result = 0;
    return QByteArray();
}

} // namespace

void BusRelay::install(Exchange through)
{
    exchange = through;
    BusOps =
        BusOpsTable{readCpu,    readPpu,       writePpu,     writeCpu,       writeCpuFlash, programPrg,
                    programChr, writeCpuBlock, writeAndDump, configureFlash, deviceAnswers, programPrgEach};
}

QByteArray BusRelay::serve(const QByteArray &bytes)
{
    QDataStream in(bytes);
    in.setVersion(kVersion);
    Request request;
    in >> request.operation >> request.address >> request.length >> request.data >> request.addresses >>
        request.values;
    if (in.status() != QDataStream::Ok || !sound(request) || !bus_ops_filled())
        return reply(0);
    int result = 0;
    const QByteArray data = run(request, result);
    return reply(result, data);
}
