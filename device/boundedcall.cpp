#include "boundedcall.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace
{

using Clock = std::chrono::steady_clock;
// A waiting caller looks at the abandon count this often: a signal handler
// cannot wake it.
constexpr std::chrono::milliseconds kSlice{50};

struct Job {
    std::function<int()> call;
    std::thread::id caller;
    Clock::time_point deadline;
    int result = 0;
    bool done = false;
};

// Never destroyed: a helper blocked in the kernel may outlive main.
struct Helper {
    std::mutex lock;
    std::condition_variable wake;
    std::condition_variable finished;
    std::shared_ptr<Job> next;
    std::shared_ptr<Job> running;
    bool started = false;
};

std::atomic<unsigned> abandons{0};
std::atomic<int> limitMs{0};
thread_local bool watching = false;
thread_local unsigned watchedFrom = 0;
thread_local std::thread::id runningFor;

Helper &helper()
{
    static Helper *const instance = new Helper;
    return *instance;
}

void serve(Helper &h)
{
    std::unique_lock<std::mutex> lock(h.lock);
    for (;;) {
        h.wake.wait(lock, [&h] { return h.next != nullptr; });
        std::shared_ptr<Job> job = std::move(h.next);
        h.running = job;
        lock.unlock();
        runningFor = job->caller;
        const int result = job->call();
        lock.lock();
        job->result = result;
        job->done = true;
        h.running.reset();
        h.finished.notify_all();
    }
}

void startHelper(Helper &h)
{
    if (h.started)
        return;
    std::thread(serve, std::ref(h)).detach();
    h.started = true;
}

bool abandoned(unsigned from)
{
    return abandons.load() != from;
}

bool stalledLocked(const Helper &h, Clock::time_point now)
{
    return h.running && h.running->deadline <= now;
}

Clock::duration exchangeLimit()
{
    const int ms = limitMs.load();
    return std::chrono::milliseconds(ms > 0 ? ms : kExchangeLimitMs);
}

// Waits one slice or until deadline; false once the call should give up.
bool waitSlice(std::condition_variable &cv, std::unique_lock<std::mutex> &lock, Clock::time_point deadline,
               unsigned from)
{
    const Clock::time_point now = Clock::now();
    if (now >= deadline || abandoned(from))
        return false;
    cv.wait_until(lock, std::min(deadline, now + kSlice));
    return !abandoned(from);
}

} // namespace

int bounded_call(std::function<int()> call, int failed)
{
    const unsigned from = watching ? watchedFrom : abandons.load();
    if (abandoned(from) || !call)
        return failed;
    const Clock::time_point deadline = Clock::now() + exchangeLimit();
    Helper &h = helper();
    std::unique_lock<std::mutex> lock(h.lock);
    startHelper(h);
    while (h.next || h.running) {
        if (stalledLocked(h, Clock::now()) || !waitSlice(h.finished, lock, deadline, from))
            return failed;
    }
    auto job = std::make_shared<Job>();
    job->call = std::move(call);
    job->caller = std::this_thread::get_id();
    job->deadline = deadline;
    h.next = job;
    h.wake.notify_one();
    while (!job->done)
        if (!waitSlice(h.finished, lock, deadline, from))
            return job->done ? job->result : failed;
    return job->result;
}

void device_abandon()
{
    abandons.fetch_add(1);
}

int device_abandoned()
{
    return watching && abandoned(watchedFrom) ? 1 : 0;
}

void device_watch_abandon(bool on)
{
    watching = on;
    watchedFrom = abandons.load();
}

int device_stalled()
{
    Helper &h = helper();
    std::lock_guard<std::mutex> lock(h.lock);
    return stalledLocked(h, Clock::now()) ? 1 : 0;
}

int device_call_outstanding()
{
    Helper &h = helper();
    std::lock_guard<std::mutex> lock(h.lock);
    return h.running || h.next ? 1 : 0;
}

std::thread::id device_calling_thread()
{
    return runningFor != std::thread::id() ? runningFor : std::this_thread::get_id();
}

void set_exchange_limit_ms(int ms)
{
    limitMs.store(ms);
}
