#include "bench/dumprun.h"

#include "operations/famicomthread.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>

#include <algorithm>

namespace
{

constexpr int kHeaderSize = 16;
const QString kScriptStartLine = QStringLiteral("Start dump PRG...");

} // namespace

DumpResult runDump(const DumpRequest &request, const std::function<void()> &atScriptStart)
{
    FamicomThread worker;
    worker.filePath = request.outputPath;
    worker.scriptPath = request.scriptPath;
    worker.operation = DumpRom;
    worker.mmcType = request.mapper;
    worker.prgSize = request.prgSize;
    worker.chrSize = request.chrSize;
    worker.mirType = Vertical;
    worker.keyCrc = request.keyCrc;
    worker.catalogue = request.catalogue;
    worker.expected = request.expected;

    DumpResult result;
    QEventLoop loop;
    QElapsedTimer timer;
    QObject::connect(&worker, &FamicomThread::log, &loop,
                     [&result](const QString &line) { result.log << line; });
    QObject::connect(&worker, &FamicomThread::set_progress, &loop, [&result](int done, int total) {
        result.progress = total > 0 ? double(done) / total : 0;
    });
    QObject::connect(&worker, &FamicomThread::error, &loop, [&](int err) {
        result.seconds = double(timer.nsecsElapsed()) / 1e9;
        result.succeeded = err == 1;
        loop.quit();
    });
    if (atScriptStart) {
        QObject::connect(
            &worker, &FamicomThread::log, &worker,
            [&atScriptStart](const QString &line) {
                if (line == kScriptStartLine)
                    atScriptStart();
            },
            Qt::DirectConnection);
    }
    timer.start();
    worker.start();
    loop.exec();
    worker.wait();
    return result;
}

bool sameRom(const QString &dumpPath, const std::vector<uint8_t> &image)
{
    QFile file(dumpPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray dump = file.readAll();
    return size_t(dump.size()) == image.size() &&
           std::equal(image.begin() + kHeaderSize, image.end(),
                      reinterpret_cast<const uint8_t *>(dump.constData()) + kHeaderSize);
}
