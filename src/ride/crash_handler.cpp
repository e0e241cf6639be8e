/*
 * Destroys the crash effect's object unless that has already happened.
 */
#include "ride/crash_handler.h"

#include "platform/core/engine.h"

namespace beetle {

void CrashHandler::DestroyCrash() {
    if (gameObject().isDestroyed()) return;
    engine::Destroy(gameObject());
}

}  // namespace beetle
