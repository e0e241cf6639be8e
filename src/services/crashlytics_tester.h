// A test crash on an Android phone, to try the crash-reporting path on a device: an exception
// with a fixed message is handed to the main thread's uncaught-exception handler through the
// Android bridge, as a real uncaught exception would be. Nothing in the game calls it. Away
// from Android the bridge does nothing and says so once.
#pragma once

#include "platform/core/component.h"

namespace beetle {

class CrashlyticsTester : public engine::Component {
  public:
    static constexpr const char* Message = "This is a test crash, ignore.";

    static void CrashOnAndroid();
};

}  // namespace beetle
