#pragma once
// The operations tab's progress bar. A run that reports no progress for a
// second (an erase, a slow device) shows a busy bar with the seconds since its
// last report; a run that succeeds leaves the bar full.
#include <QElapsedTimer>
#include <QProgressBar>
#include <QTimer>

class RunProgressBar : public QProgressBar
{
    Q_OBJECT
  public:
    explicit RunProgressBar(QWidget *parent = nullptr);

    void startRun();
    void report(int ile, int max);
    // Full after a success, empty otherwise.
    void endRun(bool success);

    bool waiting() const { return isWaiting; }
    QString text() const override;

  private:
    void lookForWait();

    QTimer tick;
    QElapsedTimer sinceReport;
    bool running = false;
    bool isWaiting = false;
};
