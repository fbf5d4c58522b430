#pragma once
#include <string>

#include "clients/story/IStoryView.h"
#include "engine/core/Component.h"

namespace clients {
class IStoryRunner;
}

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

// The story view of the menu: a page's picture with its text typed out at a reading pace. A tap
// finishes the page's text first, the next tap turns the page; the skip control ends the story.
class StoryPanel : public engine::Component, public clients::IStoryView {
  public:
    // Letters a second: quick enough not to drag, slow enough to read along.
    static constexpr float kDefaultCharactersPerSecond = 40;

    clients::IStoryRunner* runner = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::Image* picture = nullptr;
    engine::Text* pageText = nullptr;
    engine::Text* pageNumber = nullptr;          // "2 / 4"
    engine::GameObject* continueHint = nullptr;  // on once the page's text is all there
    float charactersPerSecond = kDefaultCharactersPerSecond;

    void Update() override;
    void OnDestroy() override;

    void ShowPage(const clients::StoryPage& page, int index, int count) override;
    void Close() override;

    // Bound to the page (a tap anywhere) and to the skip control.
    void Tap();
    void SkipStory();

    bool isOpen() const { return open_; }
    bool pageComplete() const { return shown_ >= fullText_.size(); }
    const std::string& fullText() const { return fullText_; }

  private:
    void Reveal(std::size_t bytes);

    bool open_ = false;
    std::string fullText_;
    std::size_t shown_ = 0;  // bytes of fullText_ on the page, always on a letter's boundary
    float pending_ = 0;      // letters due but not yet shown
};

}  // namespace game
