#include "platform/input/InputSystem.h"

#include "platform/input/SdlInputSystem.h"

namespace plat {
namespace {

InputSystem* gChosenSystem = nullptr;  // set by UseInputSystem; not owned

}  // namespace

InputSystem& CurrentInputSystem() {
  return gChosenSystem != nullptr ? *gChosenSystem : SdlInputSystem::Instance();
}

void UseInputSystem(InputSystem* system) { gChosenSystem = system; }

}  // namespace plat
