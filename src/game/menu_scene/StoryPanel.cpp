/*
 * Types out one story page at a time. ShowPage stores the text and resets the count, Update turns
 * frame time into letters, and Reveal puts the visible part on screen. Tap and SkipStory pass the
 * player's wishes to the runner, which holds this panel as its view until OnDestroy detaches it.
 */
#include "game/menu_scene/StoryPanel.h"

#include "clients/story/IStoryRunner.h"
#include "clients/story/StoryScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

bool continuation_byte(char c) {
    // In UTF-8 the second and later bytes of a letter have the top bits 10.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The end of the letter that starts at `at`: a typographic quote is three bytes, never cut.
std::size_t next_letter(const std::string& text, std::size_t at) {
    if (at >= text.size()) return text.size();
    ++at;
    while (at < text.size() && continuation_byte(text[at])) ++at;
    return at;
}

}  // namespace

void StoryPanel::OnDestroy() {
    if (runner) runner->SetView(nullptr);
}

void StoryPanel::ShowPage(const clients::StoryPage& page, int index, int count) {
    open_ = true;
    if (group) {
        group->alpha = 1;
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    if (picture) picture->sprite = engine::Resources::LoadSprite(page.picture);
    if (pageNumber) pageNumber->text = std::to_string(index + 1) + " / " + std::to_string(count);
    fullText_ = page.text;
    pending_ = 0;
    // Clears the previous page's text. An empty page counts as complete here, so its continue hint
    // comes on at once.
    Reveal(0);
}

void StoryPanel::Close() {
    open_ = false;
    if (group) {
        group->alpha = 0;
        group->interactable = false;
        group->blocksRaycasts = false;
    }
}

void StoryPanel::Update() {
    if (!open_ || pageComplete()) return;
    // The fraction left over carries to the next frame: at 40 letters a second, frames of 0.02
    // seconds add 0.8 each, so the first letter comes on the second frame.
    pending_ += charactersPerSecond * engine::Time::deltaTime();
    std::size_t at = shown_;
    while (pending_ >= 1 && at < fullText_.size()) {
        at = next_letter(fullText_, at);
        pending_ -= 1;
    }
    if (at != shown_) Reveal(at);
}

void StoryPanel::Tap() {
    if (!open_) return;
    if (!pageComplete()) {
        // Update then finds the page complete and stops typing.
        Reveal(fullText_.size());
        return;
    }
    if (runner) runner->NextPage();
}

void StoryPanel::SkipStory() {
    if (open_ && runner) runner->Skip();
}

void StoryPanel::Reveal(std::size_t bytes) {
    shown_ = bytes;
    if (pageText) pageText->text = fullText_.substr(0, shown_);
    if (continueHint) continueHint->SetActive(pageComplete());
}

}  // namespace game
