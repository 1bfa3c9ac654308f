#include "app/Boot.h"

#include "platform/engine/SceneManager.h"

namespace Tessera::App {

void Boot::Register() {
    Platform::SceneManager::Register(kBootScene, [](Platform::Scene&) {});
}

}  // namespace Tessera::App
