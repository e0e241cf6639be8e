/*
 * Each call creates a new object carrying one service component and looks for no existing one, so
 * repeating it adds another.
 */
#include "content/services_objects.h"

#include "platform/core/engine.h"
#include "services/crashlytics_init.h"
#include "services/play_services.h"

namespace beetle {

void AddCrashReporting(engine::Scene& s) {
    s.CreateObject("CrashlyticsInit").AddComponent<CrashlyticsInit>();
}

void AddPlayServices(engine::Scene& s) {
    s.CreateObject("PlayServices").AddComponent<PlayServices>();
}

}  // namespace beetle
