#include "ui/runprogressbar.h"

#include "ui/console.h"

namespace
{
constexpr int kWaitAfterMs = 1000;
constexpr int kTickMs = 250;
} // namespace

RunProgressBar::RunProgressBar(QWidget *parent) : QProgressBar(parent)
{
    tick.setInterval(kTickMs);
    connect(&tick, &QTimer::timeout, this, &RunProgressBar::lookForWait);
    showProgress(this, 0, 1);
}

void RunProgressBar::startRun()
{
    running = true;
    report(0, 1);
    tick.start();
}

void RunProgressBar::report(int ile, int max)
{
    isWaiting = false;
    sinceReport.start();
    showProgress(this, ile, max);
}

void RunProgressBar::endRun(bool success)
{
    running = false;
    isWaiting = false;
    tick.stop();
    showProgress(this, success ? 1 : 0, 1);
}

QString RunProgressBar::text() const
{
    if (!isWaiting)
        return QProgressBar::text();
    return tr("Waiting... %1 s").arg(sinceReport.elapsed() / 1000);
}

void RunProgressBar::lookForWait()
{
    if (!running || sinceReport.elapsed() < kWaitAfterMs)
        return;
    if (!isWaiting) {
        isWaiting = true;
        // Equal minimum and maximum make the bar a busy indicator.
        setRange(0, 0);
    }
    update();
}
