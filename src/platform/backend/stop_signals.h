// The requests to stop from outside (SIGTERM, SIGINT, SIGHUP), caught while a run lasts so
// that it ends as a normal exit does: the run loop asks Caught() between frames and stops.
// It ends nothing itself. The browser build has no signals; there it catches nothing.
#pragma once

namespace engine {

class StopSignals {
  public:
    // Installs the handlers; only one StopSignals lives at a time, in the run loop.
    StopSignals();
    // Puts back the handlers that were there before.
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that asked the run to stop, or 0 while none has.
    int Caught() const;
    // What the program exits with after that signal: 128 + its number, as a shell reports a
    // program the signal ended.
    static int ExitCode(int signal) { return 128 + signal; }
};

}  // namespace engine
