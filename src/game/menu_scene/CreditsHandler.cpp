/*
 * Keeps three switches in step with the settings they stand for and opens the credit links. A tap
 * asks the owner of the setting to change it, reads the value back and redraws. Update compares
 * the owners' values with those last drawn, so changes made elsewhere or undone later also reach
 * the boxes. Link buttons pass a key to Open, which looks up the address and reports a failure in
 * the log and on the notice.
 */
#include "game/menu_scene/CreditsHandler.h"

#include "engine/core/Log.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Image.h"
#include "game/core/LocalOptions.h"
#include "game/core/PlayerPreferences.h"
#include "game/core/Settings.h"
#include "game/menu_scene/TapNotice.h"
#include "game/services/AudioHandler.h"

namespace game {

void CreditsHandler::Start() {
    // Without a profile the two sound switches keep their defaults, on.
    if (const PlayerPreferences* pp = PlayerPreferences::pp) {
        musicOn = pp->soundMusic;
        sfxOn = pp->soundFX;
    }
    symbolsOn = LocalOptions::Get().tileSymbols();
    // All three are drawn unconditionally, since Update redraws only on a difference and would
    // leave a box that already matches without its sprite.
    DrawMusicSwitch();
    DrawSfxSwitch();
    DrawSymbolsSwitch();
}

void CreditsHandler::Update() {
    // Without the audio service there is nothing to compare with, so the sound switches stay as
    // last tapped.
    if (const AudioHandler* audio = AudioHandler::instance) {
        if (musicOn != audio->sound) {
            musicOn = audio->sound;
            DrawMusicSwitch();
        }
        if (sfxOn != audio->fx) {
            sfxOn = audio->fx;
            DrawSfxSwitch();
        }
    }
    const bool symbols = LocalOptions::Get().tileSymbols();
    if (symbols != symbolsOn) {
        symbolsOn = symbols;
        DrawSymbolsSwitch();
    }
}

// Each switch shows what was kept: a change that could not be saved flips back (and the save
// notice says why).
void CreditsHandler::TurnMusicOnOff() {
    if (AudioHandler* audio = AudioHandler::instance) {
        audio->ChangeSound();
        musicOn = audio->sound;
    } else {
        // With no service the flip lives only in this view and is saved nowhere.
        musicOn = !musicOn;
    }
    DrawMusicSwitch();
}

void CreditsHandler::TurnSoundFXOnOff() {
    if (AudioHandler* audio = AudioHandler::instance) {
        audio->ChangeFX();
        sfxOn = audio->fx;
    } else {
        sfxOn = !sfxOn;
    }
    DrawSfxSwitch();
}

void CreditsHandler::TurnTileSymbolsOnOff() {
    // Asks for the opposite of what is drawn, so the tap acts on the box the player sees.
    LocalOptions::Get().SetTileSymbols(!symbolsOn);
    symbolsOn = LocalOptions::Get().tileSymbols();
    DrawSymbolsSwitch();
}

void CreditsHandler::DrawMusicSwitch() {
    if (soundImage) soundImage->sprite = musicOn ? musicChecked : musicUnchecked;
}

void CreditsHandler::DrawSfxSwitch() {
    if (sfxImage) sfxImage->sprite = sfxOn ? sfxChecked : sfxUnchecked;
}

void CreditsHandler::DrawSymbolsSwitch() {
    if (symbolsImage) symbolsImage->sprite = symbolsOn ? symbolsChecked : symbolsUnchecked;
}

// A missing "links" section, one that is not an object, an unknown key and a value that is not a
// string all give an empty string. The type checks matter because get<std::string> throws on
// another type, such as a number.
std::string CreditsHandler::LinkAddress(const std::string& link) {
    const nlohmann::json& settings = Settings::Get();
    const auto links = settings.find("links");
    if (links == settings.end() || !links->is_object()) return {};
    const auto address = links->find(link);
    return address != links->end() && address->is_string() ? address->get<std::string>() : std::string();
}

void CreditsHandler::Open(const std::string& link) {
    const std::string address = LinkAddress(link);
    // The address goes to the system's opener whole, never through a shell.
    if (engine::Application::OpenURL(address)) return;
    // Reached for an empty address too, once the opener declines it. The log names the link and
    // address; the player is told only which of the two cases it was.
    engine::Log::Warning("Could not open the " + link + " page" +
                         (address.empty() ? ": no address is set" : " " + address));
    if (notice)
        notice->Say(address.empty() ? "No address set for this link" : "This page could not be opened");
}

void CreditsHandler::YoutubeClicked() {
    // The key must match the settings entry exactly, case included; a mismatch is treated as a
    // link with no address. The same holds for the handlers below.
    Open("youtube");
}
void CreditsHandler::TwitterClicked() {
    Open("twitter");
}
void CreditsHandler::InstagramClicked() {
    Open("instagram");
}
void CreditsHandler::FacebookClicked() {
    Open("facebook");
}
void CreditsHandler::WebsiteClicked() {
    Open("website");
}
void CreditsHandler::GraphicsArtistTwitterClicked() {
    Open("graphicsArtistTwitter");
}
void CreditsHandler::SoundArtistWebsiteClicked() {
    Open("soundArtistWebsite");
}

}  // namespace game
