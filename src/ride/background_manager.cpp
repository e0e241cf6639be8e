#include "ride/background_manager.h"

namespace beetle {

void BackgroundManager::SetBackground(int, int) {}

}  // namespace beetle
