// An engine on the headless backend whose SDK stand-ins start from a chosen setup, with an
// owner object for event handlers and a record of the frames answers came in. Tests only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/sdk/sdk_hub.h"
#include "support/engine_fixture.h"

namespace testing_support {

class SdkTest : public EngineTest {
  protected:
    // Recreates the engine with these stand-ins (the old engine goes first).
    void UseSdk(engine::sdk::SdkSetup setup) {
        engine::EngineSetup e;
        e.sdk = std::move(setup);
        Recreate(std::move(e));
    }
    engine::sdk::SdkHub& sdk() { return engine().sdk(); }
    std::uint64_t frame() { return engine().time().frameCount; }

    // What happened, in order, with the frame it happened in: "name@frame".
    void Note(const std::string& what) { seen.push_back(what + "@" + std::to_string(frame())); }

    engine::Object owner;  // binds test handlers to engine events
    std::vector<std::string> seen;
};

}  // namespace testing_support
