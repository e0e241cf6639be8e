// Where one ad unit stands: no ad, one on its way, one ready to show, one on the screen. The
// trace and tests read it; nothing decides by it.
#pragma once

namespace beetle {

enum class AdState { None, Loading, Loaded, Showing };

}  // namespace beetle
