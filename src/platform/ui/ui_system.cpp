#include "platform/ui/ui_system.h"

namespace engine {

void UiSystem::DispatchPointer(const InputState&) {}

}  // namespace engine
