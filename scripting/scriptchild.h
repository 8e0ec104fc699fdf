#pragma once
// The script child's side of a run: it takes over the process's standard
// input and output as the pipe to the worker, runs each script pass the
// worker sends on a worker of its own, relays the bus operations and the
// reports, and answers with what the pass changed. A script can crash or
// hang only this process.
#include "scripting/scriptpass.h"
#include "scripting/scriptwire.h"

#include <QByteArray>
#include <QString>
#include <QTranslator>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

class ScriptChild
{
  public:
    // The address space the child may take where the build allows a bound
    // (AddressSanitizer reserves far more than this).
    static constexpr long long kAddressSpaceLimit = 1LL << 30;

    ScriptChild();
    ScriptChild(const ScriptChild &) = delete;
    ScriptChild &operator=(const ScriptChild &) = delete;

    // Serves passes until the worker closes the pipe; the process's exit
    // status. A frame out of place ends the process at once with status 1.
    int exec();

  private:
    using Frame = std::pair<ScriptWire::Type, QByteArray>;

    // The child's own pass, whose reports travel to the worker as frames.
    class Pass : public ScriptPass
    {
      public:
        explicit Pass(ScriptChild &child);
        void report(const QString &text) override;
        void reportProgress(int done, int total) override;

      private:
        ScriptChild &child_;
    };

    void readFrames();
    // The next Job or Reply; false when the pipe has closed.
    bool take(Frame &frame);
    void send(ScriptWire::Type type, const QByteArray &payload);
    bool runPass(ScriptPass &worker, const QByteArray &job);
    static QByteArray exchange(const QByteArray &request);
    static void boundMemory();

    // The worker's catalogue, so that the child's lines read as its own.
    void speak(const QString &catalogue);

    QTranslator translator_;
    QString catalogue_;
    int input_ = -1;
    int output_ = -1;
    ScriptPass *worker_ = nullptr;
    bool eraseReported_ = false;
    std::mutex lock_;
    std::condition_variable arrived_;
    std::deque<Frame> frames_;
    bool closed_ = false;
};
