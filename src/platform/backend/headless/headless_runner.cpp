/*
 * Runs the engine without a window by giving the shared run loop a host that does nothing but hand
 * out a fixed step. RunHeadless settles the data folder, builds the engine on it, attaches the log
 * and the ride keeper, and then lets a session run to its exit code.
 */
#include "platform/backend/headless/headless_runner.h"

#include "platform/backend/run_loop.h"
#include "platform/backend/stop_signals.h"
#include "platform/core/engine.h"
#include "platform/replay/ride_folder.h"
#include "platform/store/data_folder.h"
#include "platform/store/file_store.h"

namespace engine {

namespace {

// No window and no clock: every frame covers the run's fixed step and shows nothing.
class HeadlessHost final : public RunHost {
  public:
    explicit HeadlessHost(double step) : step_(step) {}

    // The host never ends the run itself; that is left to the session's own stops.
    bool Poll(Engine&) override { return true; }
    bool Paused() const override { return false; }
    double BeginFrame(Engine&) override { return step_; }
    int Present(Engine&, bool) override { return 0; }

  private:
    double step_;
};

}  // namespace

int RunHeadless(const HeadlessOptions& options) {
    const StopSignals stopSignals;
    EngineSetup setup;
    setup.seed = options.seed;
    setup.device.platform = "headless";
    setup.device.systemLanguage = SystemLanguageOf(options);
    const std::filesystem::path dataFolder =
        options.dataDir ? std::filesystem::path(*options.dataDir) : DefaultDataFolder();
    setup.store = std::make_unique<FileStore>(dataFolder);
    setup.sdk = options.sdk;
    // Replaces any folder the options' sdk carried, so the store and the sdk use the same one.
    setup.sdk.dataFolder = dataFolder;
    Engine engine(std::move(setup));
    RouteLog(engine, options, dataFolder);
    RideRecorder::Of(engine).KeepWith(FolderRideKeeper(engine, dataFolder));
    if (options.setup) options.setup(engine);
    HeadlessHost host(options.step);
    // The session keeps references to these locals, which all outlive it.
    return RunSession(engine, host, options, stopSignals).Run();
}

}  // namespace engine
