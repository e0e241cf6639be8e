/*
 * Each method goes through the scene to its engine: to the ride watch for the question and the
 * request, or to the localisation for the language of the label.
 */
#include "scenes/watch_best_ride.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/replay/ride_watch.h"
#include "platform/sdk/localizer.h"
#include "platform/sdk/sdk_hub.h"
#include "platform/sdk/string_tables.h"

namespace beetle {

bool WatchBestRide::Available(engine::Scene& scene) {
    return engine::RideWatch::Of(scene.engine()).CanWatchBest();
}

std::string WatchBestRide::LabelText(engine::Scene& scene) {
    // Looked up at once, not through the localiser's answers, which a ride's recording counts.
    const std::string locale = scene.engine().sdk().localization().SelectedLocale();
    // When the table gives no text for this locale, the English label is shown, so the control is
    // not left blank.
    return engine::sdk::LookUpString(engine::sdk::GameStringTable, engine::sdk::WatchBestRideEntry,
                                     locale)
        .value_or("Watch best ride");
}

void WatchBestRide::Clicked() {
    engine::RideWatch::Of(gameObject().scene().engine()).AskBest();
}

}  // namespace beetle
