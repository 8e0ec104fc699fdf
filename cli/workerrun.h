#pragma once
// Runs one of the program's workers to its end on its own thread, showing its
// reports as the window's tabs do, in the order they were sent.
#include "cli/interruption.h"
#include "cli/terminaloutput.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <functional>

// The worker's final result: 1 success, 0 failure (also for a run that ends
// without reporting one). cancel, when given, is called once Ctrl-C or
// SIGTERM has come.
template <class Worker>
int runWorker(Worker &worker, TerminalOutput &output, const std::function<void()> &cancel = {})
{
    QEventLoop loop;
    QTimer interruptions;
    if (cancel) {
        QObject::connect(&interruptions, &QTimer::timeout, &loop, [&] {
            if (Interruption::requested())
                cancel();
        });
        interruptions.start(100);
    }
    int result = 0;
    // Printed on the worker's thread as they come, which keeps their order and
    // spares a wake-up of this one per line; this thread prints nothing until
    // the worker has ended.
    QObject::connect(
        &worker, &Worker::log, &loop, [&output](const QString &text) { output.entry(text); },
        Qt::DirectConnection);
    QObject::connect(
        &worker, &Worker::set_progress, &loop, [&output](int ile, int max) { output.progress(ile, max); },
        Qt::DirectConnection);
    QObject::connect(&worker, &Worker::error, &loop, [&](int err) {
        result = err;
        loop.quit();
    });
    // The result is the last report; this only keeps a run that ends without one from hanging.
    QObject::connect(&worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker.start(QThread::NormalPriority);
    loop.exec();
    worker.wait();
    output.clearProgress();
    return result;
}
