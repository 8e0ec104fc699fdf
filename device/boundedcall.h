#pragma once
// Device calls that wait a bounded time. A dumper that stops answering
// without going away leaves its files blocking in the kernel; the system call
// therefore runs on a helper thread, and the caller gives up at its deadline,
// or at once when the link is abandoned (Cancel, Ctrl-C, SIGTERM), as if the
// call had failed. The helper keeps the job and everything it owns until the
// kernel lets the call return; the process may end meanwhile.
#include <cstdint>
#include <functional>
#include <thread>

// How long one exchange may take before the dumper counts as not answering.
constexpr int kExchangeLimitMs = 5000;

// Runs call on the helper and returns its result, or failed when it did not
// end within the exchange limit, when the link was abandoned, or at once
// while an earlier call that passed its deadline has not come back. call must
// own everything it touches: it may outlive the caller's frame.
int bounded_call(std::function<int()> call, int failed);

// Makes every device call of the claims that are open now fail at once: the
// waiting ones and every later one, until those claims end. Safe in a signal
// handler.
void device_abandon();
// 1 when the calling thread's claim was abandoned: its device calls fail
// because of a Cancel, not because of the dumper.
int device_abandoned();
// Called by the outermost claim of a thread when it begins and ends: only
// calls under a claim made before an abandon are abandoned.
void device_watch_abandon(bool watching);
// 1 while a call that passed its deadline has not come back.
int device_stalled();
// 1 while the helper is still in a call, whether or not anyone waits for it:
// a program that ends then must not wait for that thread.
int device_call_outstanding();
// The thread that made the device call being run: on the helper, the caller
// whose job it runs; on any other thread, that thread.
std::thread::id device_calling_thread();
// Sets the exchange limit; 0 restores kExchangeLimitMs. For tests.
void set_exchange_limit_ms(int ms);
