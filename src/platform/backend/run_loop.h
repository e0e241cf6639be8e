// The one run loop of every backend: a session steps frames with the run's hooks and the host's
// focus, stops on a hook, the frame count or a stop signal, then saves and prints the summary.
// It opens no window and owns no clock: the host (RunHost) gives those and calls Step.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend/run_options.h"

namespace engine {

class Engine;
class StopSignals;
class WatchedRide;

// What a backend provides to the run loop; the headless one is a few lines, a window's a few
// dozen. Every call comes from Step, on the engine's thread.
class RunHost {
  public:
    virtual ~RunHost() = default;

    // Takes in the host's events (input into the engine's collector, a resize). False when the
    // host has gone (the window was closed): the run ends without another frame.
    virtual bool Poll(Engine& engine) = 0;
    // Hidden, iconified or unfocused: no frame runs and the engine is told it lost focus.
    virtual bool Paused() const = 0;
    // Called instead of a frame while paused; a window sleeps until an event comes.
    virtual void WhilePaused() {}
    // Right before a frame: the screen and device facts into the engine, and the seconds the
    // frame covers (the real time since the last one, or the run's fixed step).
    virtual double BeginFrame(Engine& engine) = 0;
    // After the frame and its hook: draws and shows it. `last` says the run ends with it.
    // Returns 0, or the run's exit code when showing it failed (a screenshot not written).
    virtual int Present(Engine& engine, bool last) = 0;

    // A recorded ride is shown from now on in place of the run's engine (`watched`), or no more
    // (null): meanwhile the host takes no input into either, and once it is over the run's
    // engine goes on as if no time had passed (the session lets go of whatever the run's
    // engine held as the ride begins, so no press stays down for want of its release). The run's
    // sound output is the watched engine's meanwhile (the session lends it, the run's engine plays
    // on silence), so a host that opens its sound late gives it to the watched engine.
    virtual void Watch(Engine* watched) { (void)watched; }
    // Right before a frame of the watched ride, whose screen, device and delta are the
    // recording's: the host only keeps its clock.
    virtual void BeginWatchedFrame(Engine&) {}
};

// The ride shown in place of the run's engine, while one is, and how the last one ended.
struct WatchReport {
    bool playing = false;
    std::uint64_t framesPlayed = 0;  // of the one playing
    std::uint64_t frames = 0;
    std::int64_t stated = 0;                // the score its recording states
    int ended = 0;                          // watches played to their end in this run
    std::optional<std::int64_t> lastScore;  // the score the last of them came to
};

class RunSession {
  public:
    // `engine`, `host`, `options` and `stopSignals` must outlive the session.
    RunSession(Engine& engine, RunHost& host, const HeadlessOptions& options,
               const StopSignals& stopSignals);
    RunSession(const RunSession&) = delete;
    RunSession& operator=(const RunSession&) = delete;
    ~RunSession();

    // One turn of the loop: a frame, or a paused wait. False once the run has ended, saved
    // and printed its summary; later calls do nothing and return false.
    bool Step();
    // Runs Step until the run ends; returns its exit code.
    int Run();
    // Tells the engine of a change of the host's Paused() at once, between frames (a page
    // that is hidden gets no frame to notice it in).
    void FollowFocus();

    bool ended() const { return ended_; }
    WatchReport watchReport() const;
    // 0, a hook's code, a Present failure's, or 128 + the stop signal.
    int exitCode() const { return exitCode_; }
    long frames() const { return ran_; }

  private:
    bool End(int exitCode);
    // A ride asked for by the game (or the run's replay) begins; false when its file is
    // refused, which standard error tells as "beetle: NAMED: why".
    bool StartWatch(const std::string& file, const std::string& named);
    bool StepWatch();

    Engine& engine_;
    RunHost& host_;
    const HeadlessOptions& options_;
    const StopSignals& stopSignals_;
    bool paused_ = false;  // as last told to the engine
    bool ended_ = false;
    int exitCode_ = 0;
    long ran_ = 0;
    bool started_ = false;
    // The ride shown in place of the engine's own frames while it plays, in an engine of its own
    // (the game's "watch best ride", or the whole run's replay); the engine stands still meanwhile.
    std::unique_ptr<WatchedRide> watch_;
    int watchesEnded_ = 0;
    std::optional<std::int64_t> lastWatchScore_;
};

}  // namespace engine
