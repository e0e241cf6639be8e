// Trace keys of the popups: each popup's state by class name, what the result screen shows,
// and how many pick-up icons are in flight.
#pragma once

#include "app/driver/trace_providers.h"

namespace beetle {

class Popup;

// The popup's class name as the trace writes it ("Popup" for a plain one).
const char* PopupClassName(const Popup& popup);
const char* PopupStateName(const Popup& popup);

void AddPopupTrace(TraceProviders& providers);

}  // namespace beetle
