#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace game {

class TapNotice;

// The settings and credits view: the music, sound-effect and tile-symbol switches, each a ticked
// or unticked box, and the links to the makers' pages, opened in the device's browser.
class CreditsHandler : public engine::Component {
  public:
    engine::Image* soundImage = nullptr;
    engine::Image* sfxImage = nullptr;
    engine::Image* symbolsImage = nullptr;
    const engine::Sprite* musicChecked = nullptr;
    const engine::Sprite* musicUnchecked = nullptr;
    const engine::Sprite* sfxChecked = nullptr;
    const engine::Sprite* sfxUnchecked = nullptr;
    const engine::Sprite* symbolsChecked = nullptr;
    const engine::Sprite* symbolsUnchecked = nullptr;
    bool musicOn = true;
    bool sfxOn = true;
    bool symbolsOn = true;
    // Where a link that cannot be opened says why.
    TapNotice* notice = nullptr;

    // The sound switches start as the profile has them, the symbols switch as the options file has it.
    void Start() override;
    // A save that fails after the tap puts its switch back when the disk answers: redrawn here.
    void Update() override;

    // Flip music or effects in the audio service (which saves the profile) and redraw the switch.
    void TurnMusicOnOff();
    void TurnSoundFXOnOff();
    // Flip the tile symbols in the options file (saved at once; tiles read it when they are
    // coloured, so the next battle shows the choice) and redraw the switch.
    void TurnTileSymbolsOnOff();

    void YoutubeClicked();
    void TwitterClicked();
    void InstagramClicked();
    void FacebookClicked();
    void WebsiteClicked();
    void GraphicsArtistTwitterClicked();
    void SoundArtistWebsiteClicked();

    // The web address the deployment settings give a link ("youtube", "twitter", "instagram",
    // "facebook", "website", "graphicsArtistTwitter", "soundArtistWebsite"); empty when none.
    static std::string LinkAddress(const std::string& link);

  private:
    void DrawMusicSwitch();
    void DrawSfxSwitch();
    void DrawSymbolsSwitch();
    void Open(const std::string& link);
};

}  // namespace game
