#pragma once
// What the window tests share: the log as the user reads it, a flash
// cartridge whose erase never ends, and a recorder of the window's own
// device traffic.
#include "device/boundedcall.h"
#include "device/platform.h"
#include "sim/board.h"
#include "tests/support/simvolume.h"
#include "ui/console.h"

#include <QCoreApplication>
#include <QMutex>
#include <QStringList>
#include <QTextBlock>
#include <QThread>

#include <string>
#include <thread>

// One entry per paragraph, and "<hr>" for the separator (which the document
// holds as an empty paragraph, the rule and a line break).
inline QStringList logEntries(const Console *console)
{
    QStringList out;
    for (QTextBlock block = console->document()->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)) {
            if (!out.isEmpty() && out.last().isEmpty())
                out.removeLast();
            out << "<hr>";
        } else if (!(out.value(out.size() - 1) == "<hr>" && block.text().trimmed().isEmpty())) {
            out << block.text();
        }
    }
    return out;
}

// A rewritable NROM board whose erase never finishes, so a FLASH run stays in
// its erase wait until it is cancelled. False with the reason in error.
inline bool insertErasingFlash(testsupport::SimVolume &volume, std::string &error)
{
    sim::BoardOptions options;
    options.rewritable = true;
    auto board = sim::makeBlankFlashBoard(0, 32768, 8192, options, error);
    if (!board)
        return false;
    volume.dumper().insertBoard(std::move(board));
    sim::Faults faults;
    faults.eraseNeverEnds = true;
    volume.dumper().setFaults(faults);
    return true;
}

// Passes every call on to another platform (the simulated drive) and notes
// the ones that the GUI thread makes, to tell the window's own device traffic
// from the workers'. Installs itself; the destructor puts the other one back.
class GuiCallRecorder : public platform::Platform
{
  public:
    explicit GuiCallRecorder(platform::Platform &inner) : inner(inner) { platform::install(this); }
    ~GuiCallRecorder() override { platform::install(&inner); }

    QStringList guiCalls() const
    {
        QMutexLocker lock(&mutex);
        return calls;
    }

    uint32_t driveMask() override
    {
        note("driveMask");
        return inner.driveMask();
    }
    bool isRemovable(char letter) override { return inner.isRemovable(letter); }
    bool volumeLabel(char letter, char *label, int capacity) override
    {
        return inner.volumeLabel(letter, label, capacity);
    }
    int readUnbuffered(const char *path, uint32_t offset, uint8_t *dest, int n) override
    {
        note(QString("read %1@%2").arg(QString(path).mid(3)).arg(offset));
        return inner.readUnbuffered(path, offset, dest, n);
    }
    int writeThrough(const char *path, const uint8_t *data, int n) override
    {
        note(QString("write %1 %2")
                 .arg(QString(path).mid(3))
                 .arg(n >= 3 ? data[1] << 8 | data[2] : -1, 4, 16));
        return inner.writeThrough(path, data, n);
    }
    int readFile(const char *path, uint8_t *dest, int n, int64_t offset) override
    {
        return inner.readFile(path, dest, n, offset);
    }
    int writeFile(const char *path, const uint8_t *data, int n) override
    {
        return inner.writeFile(path, data, n);
    }
    int64_t fileSize(const char *path) override { return inner.fileSize(path); }

  private:
    void note(const QString &call)
    {
        // Device reads and writes run on the link's helper thread for their caller.
        if (device_calling_thread() != guiThread)
            return;
        QMutexLocker lock(&mutex);
        calls << call;
    }

    platform::Platform &inner;
    const std::thread::id guiThread = std::this_thread::get_id();
    mutable QMutex mutex;
    QStringList calls;
};
