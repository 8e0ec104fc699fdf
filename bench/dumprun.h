#pragma once
// One dump through the program's worker, started as the operations tab starts
// it and waited for in an event loop that takes the worker's signals the way
// the window does.
#include "operations/dumpcatalogue.h"
#include "operations/expecteddump.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

struct DumpRequest {
    int mapper = 0;
    int prgSize = 0;
    int chrSize = 0;
    QString scriptPath;
    QString outputPath;
    uint32_t keyCrc = 0;
    // What the worker knows of the cartridge: a known dump is read once,
    // anything else until two reads agree.
    const DumpCatalogue *catalogue = nullptr;
    ExpectedDump expected;
};

struct DumpResult {
    bool succeeded = false;
    double seconds = 0; // from the start to the result arriving in the event loop
    QStringList log;
    double progress = 0; // the last share of the work reported
};

// atScriptStart, when given, runs on the worker's thread just before the
// script's first entry function is called.
DumpResult runDump(const DumpRequest &request, const std::function<void()> &atScriptStart = {});

// Whether the PRG and CHR of a dumped file are those of the image it was made from.
bool sameRom(const QString &dumpPath, const std::vector<uint8_t> &image);
