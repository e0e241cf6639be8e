// The Android bridge away from Android: every call does nothing and answers null, and the
// first call says so in one log line, so a path that needs the runtime is visibly skipped.
#pragma once

#include "platform/sdk/android_bridge.h"

namespace engine::sdk {

class NoAndroidBridge : public AndroidBridge {
  public:
    bool Available() const override { return false; }
    JavaClass FindClass(std::string_view className) override;
    JavaObject NewObject(std::string_view className, const JavaArgs& args) override;
    JavaValue CallStatic(const JavaClass& type, std::string_view method,
                         const JavaArgs& args) override;
    JavaValue Call(const JavaObject& target, std::string_view method,
                   const JavaArgs& args) override;
    JavaObject NewString(std::string_view text) override;
    std::string GetString(const JavaObject& text) override;

  private:
    void SayOnce();
    bool said_ = false;
};

}  // namespace engine::sdk
