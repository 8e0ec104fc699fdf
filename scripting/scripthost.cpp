#include "scripting/scripthost.h"

#include "device/bus.h"
#include "scripting/natives.h"
#include "scripting/scripterrors.h"
#include "scripting/scriptpass.h"
#include "scripting/scriptsandbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QString>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <functional>

namespace
{

constexpr SQInteger kInitialStack = 1024;
constexpr int kPrintBufferSize = 1024;
constexpr uint32_t kCpuEraseProbe = 0xE000;
constexpr uint32_t kPpuEraseProbe = 0x0000;

// Threads a script makes have engines of their own; the worker is shared by all of them.
ScriptPass *workerOf(HSQUIRRELVM engine)
{
    return static_cast<ScriptPass *>(sq_getsharedforeignptr(engine));
}

// Runs on every script line and call: a Cancel or a runaway recursion stops
// the script even where it calls no native.
void watchScript(HSQUIRRELVM engine, SQInteger type, const SQChar *, SQInteger, const SQChar *)
{
    const ScriptPass *worker = workerOf(engine);
    if (worker && worker->cancelFlag.load() != 0)
        throw ScriptStopped{ScriptStopped::Reason::Cancelled};
    SQStackInfos frame;
    if (type == 'c' && SQ_SUCCEEDED(sq_stackinfos(engine, ScriptSandbox::kCallDepthLimit, &frame)))
        throw ScriptStopped{ScriptStopped::Reason::TooDeep};
}

// How many bytes an entry function had to move, and how many it did.
struct Transfer {
    int done;
    int needed;
    const char *text; // the log line when they differ
};

using TransferCheck = std::function<Transfer()>;

// Calls the entry functions of one run, one after the other, until one fails.
class EntrySequence
{
  public:
    EntrySequence(HSQUIRRELVM engine, ScriptPass &worker) : engine(engine), worker(worker) {}

    bool call(const QString &start, const SQChar *name, SQInteger a, SQInteger b, const QString &finish,
              const TransferCheck &check = {})
    {
        if (!callQuietly(start, name, a, b, check))
            return false;
        worker.report(finish);
        return true;
    }

    bool callQuietly(const QString &start, const SQChar *name, SQInteger a, SQInteger b,
                     const TransferCheck &check = {}, std::vector<SQInteger> *result = nullptr)
    {
        if (!start.isEmpty())
            worker.report(start);
        const SQInteger called = callEntryFunction(engine, name, worker, a, b, result);
        if (called == -1 && !defined(name))
            return fail(QObject::tr("The mapper script has no function %1.").arg(QLatin1String(name)));
        if (called < 0)
            return false;
        return !check || moved(check());
    }

    bool defined(const SQChar *name)
    {
        const SQInteger top = sq_gettop(engine);
        sq_pushroottable(engine);
        sq_pushstring(engine, name, -1);
        const bool found = SQ_SUCCEEDED(sq_get(engine, -2));
        sq_settop(engine, top);
        return found;
    }

  private:
    bool moved(const Transfer &transfer)
    {
        if (transfer.done == transfer.needed)
            return true;
        return fail(QObject::tr(transfer.text).arg(transfer.done).arg(transfer.needed));
    }

    bool fail(const QString &line)
    {
        worker.report(line);
        return false;
    }

    HSQUIRRELVM engine;
    ScriptPass &worker;
};

const char *const kPrgShort = QT_TRANSLATE_NOOP("QObject", "The mapper script moved %1 of the %2 PRG bytes.");
const char *const kChrShort = QT_TRANSLATE_NOOP("QObject", "The mapper script moved %1 of the %2 CHR bytes.");
const char *const kSaveShort =
    QT_TRANSLATE_NOOP("QObject", "The mapper script moved %1 of the %2 bytes of save memory.");

TransferCheck prgMoved(const ScriptPass &worker)
{
    return [&worker] { return Transfer{worker.prgCursor - worker.prgOffset, worker.prgSize, kPrgShort}; };
}

// A dump's ppu_wd fills the CHR part through the PRG cursor, ppu_read
// through the CHR cursor; chr_flash programs from the CHR cursor.
TransferCheck chrMoved(const ScriptPass &worker, OperationKind kind)
{
    return [&worker, kind] {
        const int chrStart = worker.prgOffset + worker.prgSize;
        const int reached = kind == DumpRom ? std::max(worker.prgCursor, worker.chrCursor) : worker.chrCursor;
        return Transfer{reached - chrStart, worker.chrSize, kChrShort};
    };
}

TransferCheck saveMoved(const ScriptPass &worker)
{
    return [&worker] { return Transfer{worker.prgCursor, worker.saveSize, kSaveShort}; };
}

bool saveFileFits(ScriptPass &worker);

// A board that decodes less save memory than was asked for, in a size the
// settings offer, is read as far as it goes; a write of the larger size would
// wrap over its start, so it is refused. Memory inside a mapper chip, smaller
// than any setting, is what every save of that board holds.
bool saveSizeAccepted(ScriptPass &worker, OperationKind kind)
{
    constexpr int kSmallestSetting = 0x2000;
    if (worker.saveSize >= worker.ramSize || worker.saveSize % kSmallestSetting != 0)
        return true;
    if (kind != WriteSave) {
        worker.report(QObject::tr("The board's save memory holds %1 KB, not the %2 KB asked for.")
                          .arg(worker.saveSize / 1024)
                          .arg(worker.ramSize / 1024));
        return true;
    }
    worker.report(QObject::tr("The board's save memory holds %1 KB, but %2 KB were asked for: nothing was "
                              "written.")
                      .arg(worker.saveSize / 1024)
                      .arg(worker.ramSize / 1024));
    return false;
}

// A board whose save memory is smaller than any size the settings offer (RAM
// inside a mapper chip) says so through ram_size; the save file then holds
// exactly that memory.
bool settleSaveSize(EntrySequence &run, ScriptPass &worker, OperationKind kind)
{
    worker.saveSize = worker.ramSize;
    if (run.defined("ram_size")) {
        std::vector<SQInteger> values;
        if (!run.callQuietly(QString(), "ram_size", worker.ramSize, worker.ramSize, {}, &values))
            return false;
        if (values.size() != 1 || values[0] <= 0 || values[0] > worker.ramSize) {
            worker.report(QObject::tr("The mapper script's ram_size gave no size from 1 to %1 bytes.")
                              .arg(worker.ramSize));
            return false;
        }
        worker.saveSize = int(values[0]);
        if (!saveSizeAccepted(worker, kind))
            return false;
        worker.prgSize = worker.saveSize;
        worker.bufferSize = worker.saveSize;
        worker.buffer.resize(size_t(worker.saveSize));
    }
    if (kind == WriteSave && worker.loadedBytes < worker.saveSize) {
        worker.report(QObject::tr("The save file has %1 bytes, but the save memory holds %2.")
                          .arg(worker.loadedBytes)
                          .arg(worker.saveSize));
        return false;
    }
    return kind != WriteSave || saveFileFits(worker);
}

// What does not fit is never cut off without a word.
bool saveFileFits(ScriptPass &worker)
{
    const long long leftOut = worker.saveFileBytes - worker.saveSize;
    if (leftOut <= 0)
        return true;
    if (!worker.acceptLongerSave) {
        worker.report(
            QObject::tr("The save file has %1 bytes, but the save memory holds only %2: nothing was "
                        "written. Give a file of %2 bytes.")
                .arg(worker.saveFileBytes)
                .arg(worker.saveSize));
        return false;
    }
    worker.report(
        QObject::tr("The save memory holds %1 bytes: the last %2 bytes of the save file are left out.")
            .arg(worker.saveSize)
            .arg(leftOut));
    return true;
}

bool dumpRom(EntrySequence &run, ScriptPass &worker, SQInteger key)
{
    if (!run.call(QObject::tr("Start dump PRG..."), "cpu_dump", worker.prgSize, key,
                  QObject::tr("Dump PRG finish."), prgMoved(worker)))
        return false;
    return worker.chrSize == 0 || run.call(QObject::tr("Start dump CHR..."), "ppu_dump", worker.chrSize, key,
                                           QObject::tr("Dump CHR finish."), chrMoved(worker, DumpRom));
}

bool fitsChip(ScriptPass &worker, const char *side, SQInteger size, int capacity)
{
    if (size <= capacity)
        return true;
    worker.report(QObject::tr("The %1 chip holds %2 KB, but the image's %1 is %3 KB: nothing was erased.")
                      .arg(QLatin1String(side))
                      .arg(capacity / 1024)
                      .arg(size / 1024));
    return false;
}

constexpr uint32_t kCpuWindow = 0x8000;
constexpr int kCpuWindowSize = 0x8000;
constexpr uint32_t kPpuWindow = 0x0000;
constexpr int kPpuWindowSize = 0x2000;

// A line stuck at one level would make the erase look endless, or the
// programming wrong: it is found in what the chip shows now, before the erase.
bool dataLinesWork(ScriptPass &worker, BusRead read, uint32_t address, int length, const FlashId &id)
{
    std::vector<uint8_t> shown(size_t(length), 0);
    const int delivered = read(address, shown.data(), length);
    if (delivered < length) {
        worker.report(QObject::tr("The dumper delivered %1 of the %2 bytes the cartridge shows before the "
                                  "erase. Nothing was erased.")
                          .arg(std::max(delivered, 0))
                          .arg(length));
        return false;
    }
    const StuckLine stuck = stuckDataLine(shown, id);
    if (stuck.line < 0)
        return true;
    worker.report(QObject::tr("Data line D%1 reads %2 in every byte the cartridge shows: a dirty or broken "
                              "contact. Clean the cartridge's contacts and try again. Nothing was erased.")
                      .arg(stuck.line)
                      .arg(stuck.level));
    return false;
}

// The ID commands at a plain 32 KB window, where boards without PRG banking
// show their chip: a chip that answers there though not through the image's
// mapper is flash on a board made for another mapper.
bool flashAtPlainWindow()
{
    uint8_t normal[2] = {};
    uint8_t answer[2] = {};
    const int unlock[] = {0xD555, 0xAAAA, 0xD555};
    const int command[] = {0xAA, 0x55, 0x90};
    const int reset[] = {int(kCpuWindow)};
    const int resetCommand[] = {0xF0};
    const bool read = BusOps.read_cpu(kCpuWindow, normal, 2) == 2 &&
                      BusOps.write_cpu_flash(unlock, command, 3) &&
                      BusOps.read_cpu(kCpuWindow, answer, 2) == 2;
    BusOps.write_cpu_flash(reset, resetCommand, 1);
    return read && answersAsFlash({answer[0], answer[1], normal[0], normal[1]});
}

// cpu_id and ppu_id return the chip's two ID-mode bytes and the two bytes the
// same place reads in read mode.
bool checkFlashChip(EntrySequence &run, ScriptPass &worker, const SQChar *name, const char *side, SQInteger a,
                    SQInteger b)
{
    std::vector<SQInteger> values;
    if (!run.callQuietly(QString(), name, a, b, {}, &values))
        return false;
    if (values.size() != 4) {
        worker.report(
            QObject::tr("The mapper script's %1 did not give the chip's ID bytes.").arg(QLatin1String(name)));
        return false;
    }
    const FlashId id{int(values[0]), int(values[1]), int(values[2]), int(values[3])};
    const bool prg = qstrcmp(side, "PRG") == 0;
    if (!dataLinesWork(worker, prg ? BusOps.read_cpu : BusOps.read_ppu, prg ? kCpuWindow : kPpuWindow,
                       prg ? kCpuWindowSize : kPpuWindowSize, id))
        return false;
    if (answersInIdMode(id) && !answersAsFlash(id)) {
        worker.report(QObject::tr("Unknown flash chip: manufacturer 0x%1, device 0x%2. Nothing was erased.")
                          .arg(id.manufacturer, 2, 16, QLatin1Char('0'))
                          .arg(id.device, 2, 16, QLatin1Char('0')));
        return false;
    }
    if (prg && !answersAsFlash(id) && flashAtPlainWindow()) {
        worker.report(QObject::tr("The PRG chip is flash, but it does not answer through the image's mapper: "
                                  "this board is made for another mapper. FLASH an image made for this "
                                  "board. Nothing was erased."));
        return false;
    }
    if (!answersAsFlash(id)) {
        worker.report(QObject::tr("The %1 chip does not answer as flash (its ID reads 0x%2 0x%3), so the "
                                  "cartridge cannot be written.")
                          .arg(QLatin1String(side))
                          .arg(id.manufacturer, 0, 16)
                          .arg(id.device, 0, 16));
        return false;
    }
    worker.report(QObject::tr("%1 flash chip: manufacturer 0x%2, device 0x%3.")
                      .arg(QLatin1String(side))
                      .arg(id.manufacturer, 0, 16)
                      .arg(id.device, 0, 16));
    return fitsChip(worker, side, a, flashCapacity(id));
}

// The PRG bytes the board shows, by the script's cpu_window: an image larger
// than that is refused, one smaller is laid out by the script over the whole
// window (its last bank where the board's fixed bank is). 0: the script
// cannot tell, and the image is written as it is.
bool boardShowsImage(EntrySequence &run, ScriptPass &worker, SQInteger &window)
{
    window = worker.prgSize;
    if (!run.defined("cpu_window"))
        return true;
    std::vector<SQInteger> values;
    if (!run.callQuietly(QString(), "cpu_window", worker.prgSize, worker.chrSize, {}, &values))
        return false;
    if (values.size() != 1 || values[0] < 0) {
        worker.report(QObject::tr("The mapper script's cpu_window gave no size."));
        return false;
    }
    if (values[0] == 0)
        return true;
    if (values[0] < worker.prgSize) {
        worker.report(QObject::tr("This board shows %1 KB of PRG; the image has %2 KB: nothing was erased.")
                          .arg(values[0] / 1024)
                          .arg(worker.prgSize / 1024));
        return false;
    }
    window = values[0];
    return true;
}

bool erased(ScriptPass &worker, BusRead read, uint32_t address)
{
    switch (waitForErase(worker.cancelFlag, read, address)) {
    case EraseWait::Done:
        return true;
    case EraseWait::Cancelled:
        worker.report(stoppedMessage(ScriptStopped::Reason::Cancelled));
        return false;
    case EraseWait::DeviceGone:
        worker.report(QObject::tr("The dumper stopped answering during the erase."));
        return false;
    case EraseWait::TimedOut:
        worker.report(QObject::tr("The flash did not finish erasing within %1 seconds.")
                          .arg(eraseWaitLimit().count() / 1000));
        return false;
    }
    return false;
}

bool eraseFlash(EntrySequence &run, ScriptPass &worker)
{
    worker.eraseBegun = true;
    if (!run.callQuietly(QObject::tr("Start erase PRG..."), "cpu_erase", worker.prgSize, worker.chrSize) ||
        !erased(worker, BusOps.read_cpu, kCpuEraseProbe))
        return false;
    worker.report(QObject::tr("Erase PRG finish."));
    if (worker.chrSize == 0)
        return true;
    if (!run.callQuietly(QObject::tr("Start erase CHR..."), "ppu_erase", worker.chrSize, worker.chrSize) ||
        !erased(worker, BusOps.read_ppu, kPpuEraseProbe))
        return false;
    worker.report(QObject::tr("Erase CHR finish."));
    return true;
}

// Nothing is erased before every chip to be written has answered as flash,
// its data lines have been seen at both levels and the board has been seen to
// show the whole image; the scripts' ID functions refuse sizes their board
// cannot hold.
bool flashRom(EntrySequence &run, ScriptPass &worker)
{
    worker.report(QObject::tr("Checking that the cartridge answers as flash..."));
    SQInteger window = 0;
    if (!checkFlashChip(run, worker, "cpu_id", "PRG", worker.prgSize, worker.chrSize) ||
        (worker.chrSize != 0 &&
         !checkFlashChip(run, worker, "ppu_id", "CHR", worker.chrSize, worker.chrSize)) ||
        !boardShowsImage(run, worker, window) || !eraseFlash(run, worker))
        return false;
    if (!run.call(QObject::tr("Start flash PRG..."), "cpu_flash", worker.prgSize, window,
                  QObject::tr("Flash PRG finish."), prgMoved(worker)))
        return false;
    return worker.chrSize == 0 ||
           run.call(QObject::tr("Start flash CHR..."), "ppu_flash", worker.chrSize, worker.chrSize,
                    QObject::tr("Flash CHR finish."), chrMoved(worker, FlashRom));
}

// The integer, or the integers of the array, on top of the stack; anything else gives none.
std::vector<SQInteger> integersOf(HSQUIRRELVM engine)
{
    std::vector<SQInteger> values;
    SQInteger single = 0;
    if (sq_gettype(engine, -1) == OT_INTEGER && SQ_SUCCEEDED(sq_getinteger(engine, -1, &single)))
        values.push_back(single);
    if (sq_gettype(engine, -1) != OT_ARRAY)
        return values;
    const SQInteger top = sq_gettop(engine);
    for (SQInteger i = 0; i < sq_getsize(engine, -1); ++i) {
        sq_pushinteger(engine, i);
        SQInteger value = -1;
        if (SQ_FAILED(sq_get(engine, -2)) || SQ_FAILED(sq_getinteger(engine, -1, &value)))
            value = -1;
        sq_settop(engine, top);
        values.push_back(value);
    }
    return values;
}

} // namespace

void printToLog(HSQUIRRELVM engine, const SQChar *format, ...)
{
    char text[kPrintBufferSize] = {};
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (ScriptPass *worker = workerOf(engine))
        worker->report(QString::fromUtf8(text));
}

HSQUIRRELVM openScriptEngine(ScriptPass &worker)
{
    HSQUIRRELVM engine = sq_open(kInitialStack);
    sq_setforeignptr(engine, &worker);
    sq_setsharedforeignptr(engine, &worker);
    sq_setprintfunc(engine, printToLog, printToLog);
    // Line information makes the engine call watchScript as the script runs.
    sq_enabledebuginfo(engine, SQTrue);
    sq_setnativedebughook(engine, watchScript);
    sq_pushroottable(engine);
    installScriptErrorHandlers(engine);
    // No file, stream or system library: a script is downloaded and shared,
    // and reaches the cartridge through the natives only.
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

SQInteger callEntryFunction(HSQUIRRELVM engine, const SQChar *name, ScriptPass &worker, SQInteger a,
                            SQInteger b, std::vector<SQInteger> *result)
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
    const SQRESULT called = sq_call(engine, 4, result ? SQTrue : SQFalse, SQTrue);
    if (result && SQ_SUCCEEDED(called))
        *result = integersOf(engine);
    sq_settop(engine, top);
    return SQ_SUCCEEDED(called) ? 0 : called;
}

// The helpers every script may use: the prelude beside the script, else the
// one shipped in the program's mapper folder.
QString preludePath(const QString &scriptPath)
{
    const QString beside = QFileInfo(scriptPath).dir().filePath(QStringLiteral("prelude.nut"));
    if (QFileInfo::exists(beside))
        return beside;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("mapper/prelude.nut"));
}

namespace
{

// Larger than any script a board needs; a bigger file is not read at all.
constexpr qint64 kLargestScript = 1 << 20;
// What the engine writes at the start of a compiled script.
const QByteArray kBytecodeTag("\xFA\xFA", 2);
const QByteArray kUtf8Mark("\xEF\xBB\xBF", 3);

// Compiles and runs a text already read.
bool runText(HSQUIRRELVM engine, const QByteArray &text, const QString &path)
{
    const QByteArray name = path.toLocal8Bit();
    if (SQ_FAILED(sq_compilebuffer(engine, text.constData(), text.size(), name.constData(), SQTrue)))
        return false;
    sq_pushroottable(engine);
    const bool ran = SQ_SUCCEEDED(sq_call(engine, 1, SQFalse, SQTrue));
    sq_pop(engine, 1);
    return ran;
}

// The text of a script file, or false with the reason in the log. Only a
// regular file is opened: a FIFO would wait for a writer.
bool readScriptText(ScriptPass &worker, const QString &path, QByteArray &text)
{
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        worker.report(QObject::tr("The mapper script %1 cannot be read.").arg(name));
        return false;
    }
    text = file.read(kLargestScript + 1);
    if (text.size() > kLargestScript) {
        worker.report(
            QObject::tr("The mapper script %1 is larger than %2 KiB.").arg(name).arg(kLargestScript >> 10));
        return false;
    }
    // Compiled code is not checked by the engine before it runs.
    if (text.startsWith(kBytecodeTag)) {
        worker.report(QObject::tr("%1 is a compiled script; only script text is run.").arg(name));
        return false;
    }
    if (text.startsWith(kUtf8Mark))
        text.remove(0, kUtf8Mark.size());
    return true;
}

bool loadScript(HSQUIRRELVM engine, ScriptPass &worker, const QString &path)
{
    QByteArray text;
    return readScriptText(worker, path, text) && runText(engine, text, path);
}

// Every script relies on the prelude: without it they fail in ways that name
// no cause.
bool loadPrelude(HSQUIRRELVM engine, ScriptPass &worker, const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (!QFileInfo::exists(path)) {
        worker.report(QObject::tr("The mapper prelude %1 is missing: reinstall the program.").arg(shown));
        return false;
    }
    if (loadScript(engine, worker, path))
        return true;
    worker.report(QObject::tr("The mapper prelude %1 is damaged.").arg(shown));
    return false;
}

bool loadScripts(HSQUIRRELVM engine, ScriptPass &worker, const ShippedScripts::Texts *shipped)
{
    if (shipped)
        return runText(engine, shipped->prelude, shipped->preludePath) &&
               runText(engine, shipped->script, worker.scriptPath);
    return loadPrelude(engine, worker, preludePath(worker.scriptPath)) &&
           loadScript(engine, worker, worker.scriptPath);
}

} // namespace

bool runEntryFunctions(HSQUIRRELVM engine, ScriptPass &worker, OperationKind kind,
                       const ShippedScripts::Texts *shipped)
{
    if (!loadScripts(engine, worker, shipped)) {
        worker.report(QObject::tr("dump core script error\n"));
        return false;
    }
    // The fingerprint travels with its bit pattern as a signed 32-bit number.
    const SQInteger key = static_cast<int32_t>(worker.keyCrc);
    EntrySequence run(engine, worker);
    switch (kind) {
    case ReadSave:
        return settleSaveSize(run, worker, kind) &&
               run.call(QObject::tr("Start read SRAM..."), "ram_dump", worker.ramSize, worker.ramSize,
                        QObject::tr("SRAM read finish."), saveMoved(worker));
    case WriteSave:
        return settleSaveSize(run, worker, kind) &&
               run.call(QObject::tr("Start write SRAM..."), "ram_dump", worker.ramSize, key,
                        QObject::tr("SRAM write finish."), saveMoved(worker));
    case DumpRom:
        return dumpRom(run, worker, key);
    case FlashRom:
        return flashRom(run, worker);
    }
    return false;
}

bool runScriptHere(ScriptPass &worker, OperationKind kind, const ShippedScripts::Texts *shipped)
{
    // Declared first so that it outlives the engine, whose memory it holds.
    ScriptSandbox sandbox;
    try {
        HSQUIRRELVM engine = openScriptEngine(worker);
        for (const NativeBinding &binding : nativesFor(kind))
            registerNative(engine, binding.name, binding.native);
        const bool result = runEntryFunctions(engine, worker, kind, shipped);
        sq_pop(engine, 1);
        sq_close(engine);
        return result;
    } catch (const ScriptStopped &stopped) {
        // The engine stopped in mid-instruction is left behind; the sandbox frees it.
        worker.report(stoppedMessage(stopped.reason));
        return false;
    }
}
