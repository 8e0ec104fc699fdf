#include "operations/scripthost.h"

#include "device/bus.h"
#include "operations/famicomthread.h"
#include "operations/natives.h"

#include <QObject>
#include <QString>

#include <sqstdaux.h>
#include <sqstdio.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <thread>

namespace
{

constexpr SQInteger kInitialStack = 1024;
constexpr int kPrintBufferSize = 1024;
constexpr uint32_t kCpuEraseProbe = 0xE000;
constexpr uint32_t kPpuEraseProbe = 0x0000;

std::atomic<long long> erasePassMs{1000};

using ReadOperation = int (*)(uint32_t address, uint8_t *dest, int n);

FamicomThread &workerOf(HSQUIRRELVM engine)
{
    return *static_cast<FamicomThread *>(sq_getforeignptr(engine));
}

// Flash reads 0xFF once erased; a read that delivers nothing counts as not yet.
bool erased(ReadOperation read, uint32_t address)
{
    uint8_t byte = 0;
    return read(address, &byte, 1) >= 1 && byte == 0xFF;
}

// Polls once per pass until the erase is over; only Cancel ends it otherwise.
bool waitForErase(FamicomThread &worker, ReadOperation read, uint32_t address)
{
    std::this_thread::sleep_for(eraseWaitPass());
    while (!erased(read, address)) {
        if (worker.cancelFlag.load() != 0)
            return false;
        std::this_thread::sleep_for(eraseWaitPass());
    }
    return true;
}

// Calls the entry functions of one run and remembers whether all of them succeeded.
class EntrySequence
{
  public:
    EntrySequence(HSQUIRRELVM engine, FamicomThread &worker) : engine(engine), worker(worker) {}

    void call(const QString &start, const SQChar *name, SQInteger a, SQInteger b, const QString &finish)
    {
        callQuietly(start, name, a, b);
        emit worker.log(finish);
    }

    bool callQuietly(const QString &start, const SQChar *name, SQInteger a, SQInteger b)
    {
        emit worker.log(start);
        const bool succeeded = callEntryFunction(engine, name, worker, a, b) >= 0;
        allSucceeded = allSucceeded && succeeded;
        return succeeded;
    }

    bool succeeded() const { return allSucceeded; }

  private:
    HSQUIRRELVM engine;
    FamicomThread &worker;
    bool allSucceeded = true;
};

bool dumpRom(EntrySequence &run, FamicomThread &worker, SQInteger key)
{
    run.call(QObject::tr("Start dump PRG..."), "cpu_dump", worker.prgSize, key,
             QObject::tr("Dump PRG finish."));
    if (worker.chrSize != 0)
        run.call(QObject::tr("Start dump CHR..."), "ppu_dump", worker.chrSize, key,
                 QObject::tr("Dump CHR finish."));
    return run.succeeded();
}

// A failed erase ends the run: waiting for it could last until Cancel, and
// programming over flash that was not erased would corrupt it.
bool flashRom(EntrySequence &run, FamicomThread &worker, SQInteger key)
{
    if (!run.callQuietly(QObject::tr("Start erase PRG..."), "cpu_erase", worker.prgSize, key) ||
        !waitForErase(worker, BusOps.read_cpu, kCpuEraseProbe))
        return false;
    emit worker.log(QObject::tr("Erase PRG finish."));
    if (worker.chrSize != 0) {
        if (!run.callQuietly(QObject::tr("Start erase CHR..."), "ppu_erase", worker.chrSize,
                             worker.chrSize) ||
            !waitForErase(worker, BusOps.read_ppu, kPpuEraseProbe))
            return false;
        emit worker.log(QObject::tr("Erase CHR finish."));
    }
    run.call(QObject::tr("Start flash PRG..."), "cpu_flash", worker.prgSize, worker.prgSize,
             QObject::tr("Flash PRG finish."));
    if (worker.chrSize != 0)
        run.call(QObject::tr("Start flash CHR..."), "ppu_flash", worker.chrSize, worker.chrSize,
                 QObject::tr("Flash CHR finish."));
    return run.succeeded();
}

} // namespace

void setEraseWaitPass(std::chrono::milliseconds pass)
{
    erasePassMs.store(pass.count());
}

std::chrono::milliseconds eraseWaitPass()
{
    return std::chrono::milliseconds(erasePassMs.load());
}

void printToLog(HSQUIRRELVM engine, const SQChar *format, ...)
{
    char text[kPrintBufferSize] = {};
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    emit workerOf(engine).log(QString::fromUtf8(text));
}

HSQUIRRELVM openScriptEngine(FamicomThread &worker)
{
    HSQUIRRELVM engine = sq_open(kInitialStack);
    sq_setforeignptr(engine, &worker);
    sq_setprintfunc(engine, printToLog, printToLog);
    sq_pushroottable(engine);
    sqstd_seterrorhandlers(engine);
    sqstd_register_iolib(engine);
    return engine;
}

void registerNative(HSQUIRRELVM engine, const SQChar *name, SQFUNCTION native)
{
    sq_pushroottable(engine);
    sq_pushstring(engine, name, -1);
    sq_newclosure(engine, native, 0);
    sq_newslot(engine, -3, SQFalse);
    sq_pop(engine, 1);
}

SQInteger callEntryFunction(HSQUIRRELVM engine, const SQChar *name, FamicomThread &worker, SQInteger a,
                            SQInteger b)
{
    const SQInteger top = sq_gettop(engine);
    sq_pushroottable(engine);
    sq_pushstring(engine, name, -1);
    if (SQ_FAILED(sq_get(engine, -2))) {
        sq_settop(engine, top);
        return -1;
    }
    sq_pushroottable(engine);
    sq_pushuserpointer(engine, &worker);
    sq_pushinteger(engine, a);
    sq_pushinteger(engine, b);
    const SQRESULT result = sq_call(engine, 4, SQFalse, SQTrue);
    sq_settop(engine, top);
    return SQ_SUCCEEDED(result) ? 0 : result;
}

bool runEntryFunctions(HSQUIRRELVM engine, FamicomThread &worker)
{
    const QByteArray path = worker.scriptPath.toLocal8Bit();
    if (SQ_FAILED(sqstd_dofile(engine, path.constData(), SQFalse, SQTrue))) {
        emit worker.log(QObject::tr("dump core script error\n"));
        return false;
    }
    // The fingerprint travels with its bit pattern as a signed 32-bit number.
    const SQInteger key = static_cast<int32_t>(worker.keyCrc);
    EntrySequence run(engine, worker);
    switch (worker.operation) {
    case ReadSave:
        run.call(QObject::tr("Start read SRAM..."), "ram_dump", worker.ramSize, worker.ramSize,
                 QObject::tr("SRAM read finish."));
        return run.succeeded();
    case WriteSave:
        run.call(QObject::tr("Start write SRAM..."), "ram_dump", worker.ramSize, key,
                 QObject::tr("SRAM write finish."));
        return run.succeeded();
    case DumpRom:
        return dumpRom(run, worker, key);
    case FlashRom:
        return flashRom(run, worker, key);
    }
    return false;
}

bool runOperationScript(FamicomThread &worker)
{
    HSQUIRRELVM engine = openScriptEngine(worker);
    for (const NativeBinding &binding : nativesFor(worker.operation))
        registerNative(engine, binding.name, binding.native);
    const bool result = runEntryFunctions(engine, worker);
    sq_pop(engine, 1);
    sq_close(engine);
    return result;
}
