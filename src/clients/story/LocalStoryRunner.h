#pragma once
#include <functional>
#include <map>
#include <string>

#include "clients/story/IStoryRunner.h"
#include "clients/story/StoryScript.h"

namespace clients {

// The story runner of this machine: plays the blocks of a checked story script one page at a
// time through the attached view.
class LocalStoryRunner : public IStoryRunner {
  public:
    explicit LocalStoryRunner(StoryScript script);

    void SetView(IStoryView* view) override;
    void SetCallHandler(const std::string& call, std::function<void()> handler) override;
    void ClearCallHandlers() override;

    bool HasBlock(const std::string& name) const override;
    bool ExecuteBlock(const std::string& name) override;
    bool IsRunning() const override { return block_ != nullptr; }
    std::string RunningBlock() const override;

    void NextPage() override;
    void Skip() override;
    void Stop() override;

    const StoryScript& script() const { return script_; }
    // The page of the running block now shown (0 first); -1 when none runs.
    int pageIndex() const { return block_ ? page_ : -1; }

  private:
    void ShowCurrentPage();
    void End();

    StoryScript script_;
    IStoryView* view_ = nullptr;
    std::map<std::string, std::function<void()>> handlers_;
    const StoryBlock* block_ = nullptr;
    int page_ = 0;
};

}  // namespace clients
