#pragma once

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace clients {
class ISaveTransfer;
}

namespace game {
class CreditsHandler;
}

namespace scenes {

// The settings and credits view: the music, sound-effect and tile-symbol switches, the links to
// the makers' pages and the credits of the pictures, the type and the sounds.
struct SettingsView {
    engine::CanvasGroup* group = nullptr;
    engine::Button* back = nullptr;
    game::CreditsHandler* handler = nullptr;
    engine::Button* music = nullptr;
    engine::Button* effects = nullptr;
    engine::Button* symbols = nullptr;
    // With a save transfer: "Export save" and "Import save" (else null).
    engine::Button* exportSave = nullptr;
    engine::Button* importSave = nullptr;
};
SettingsView BuildSettingsView(engine::GameObject* canvas);
// With `transfer` (none: as above) the save's export and import sit above the credits; what they
// cannot do is said by the handler's notice.
SettingsView BuildSettingsView(engine::GameObject* canvas, clients::ISaveTransfer* transfer);

// Who made what the game shows and plays; the icon set's licence asks for its authors to be
// named where the player can see them.
extern const char* const kPictureCredits;
extern const char* const kTypeCredits;
extern const char* const kSoundCredits;

}  // namespace scenes
