// The game's screens as built by code: each function builds one frame under `parent`, with its
// look, its transitions and its buttons bound to the screen's handlers, and returns the frame.
#pragma once

namespace Platform {
class Transform;
}
class MainPopup;
class InGamePopup;
class GameOverPopup;
class SettingsPopup;
class RevivePopup;
class GenericPopup;

namespace ScreenLayouts {

MainPopup* BuildMain(Platform::Transform* parent);
InGamePopup* BuildInGame(Platform::Transform* parent);
GameOverPopup* BuildGameOver(Platform::Transform* parent);
SettingsPopup* BuildSettings(Platform::Transform* parent);
RevivePopup* BuildRevive(Platform::Transform* parent);
GenericPopup* BuildGeneric(Platform::Transform* parent);

}  // namespace ScreenLayouts
