/*
 * Logs the state of each adapter and folds them all into one answer. An adapter that is not ready
 * does not end the loop, so the log still covers those after it.
 */
#include "services/adapter_report.h"

#include <string>

#include "platform/core/log.h"

namespace beetle {

bool ReportAdapters(const engine::sdk::AdapterStatusMap& adapters) {
    using engine::sdk::AdapterState;
    // Starts true and is only ever lowered, so an empty map returns true.
    bool allReady = true;
    for (const auto& [name, status] : adapters) {
        switch (status.state) {
            case AdapterState::Ready:
                engine::Log::Info("Adapter: " + name + " is initialized.");
                continue;
            case AdapterState::NotReady:
                engine::Log::Info("Adapter: " + name + " not ready.");
                allReady = false;
                continue;
        }
        // A state this game does not know counts as not ready.
        engine::Log::Info("Adapter: " + name + " has unknown initialization state.");
        allReady = false;
    }
    return allReady;
}

}  // namespace beetle
