#include "platform/backend/stop_signals.h"

#include <csignal>

#ifndef __EMSCRIPTEN__
#include <signal.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

StopSignals::StopSignals() = default;
StopSignals::~StopSignals() = default;
int StopSignals::Caught() const {
    return 0;
}

#else

namespace {

constexpr int Signals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int SignalCount = sizeof(Signals) / sizeof(Signals[0]);

// A signal handler can reach nothing but a static volatile sig_atomic_t, so the caught
// signal sits in one, the only process-wide slot besides crash reporting's. The handlers
// that were there before are kept beside it, written and read by the run loop only.
volatile std::sig_atomic_t caught = 0;
struct sigaction previous[SignalCount] = {};

void OnStop(int signal) {
    if (caught == 0) caught = signal;
}

}  // namespace

StopSignals::StopSignals() {
    caught = 0;
    struct sigaction action = {};
    action.sa_handler = OnStop;
    sigemptyset(&action.sa_mask);
    // The first request ends the run between frames; a second one, should the ending hang,
    // gets the default action and ends the program at once.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int i = 0; i < SignalCount; ++i) {
        ::sigaction(Signals[i], nullptr, &previous[i]);
        // A signal the program was started to ignore (nohup) stays ignored.
        if (previous[i].sa_handler != SIG_IGN) ::sigaction(Signals[i], &action, nullptr);
    }
}

StopSignals::~StopSignals() {
    for (int i = 0; i < SignalCount; ++i)
        ::sigaction(Signals[i], &previous[i], nullptr);
}

int StopSignals::Caught() const {
    return caught;
}

#endif

}  // namespace engine
