#include "clients/story/LocalStoryRunner.h"

#include "clients/story/IStoryView.h"
#include "engine/core/Log.h"

namespace clients {

LocalStoryRunner::LocalStoryRunner(StoryScript script) : script_(std::move(script)) {}

void LocalStoryRunner::SetView(IStoryView* view) {
    if (view == view_) return;
    // The pages were being read on the old view; with it gone nothing is left to read them.
    block_ = nullptr;
    view_ = view;
}

void LocalStoryRunner::SetCallHandler(const std::string& call, std::function<void()> handler) {
    handlers_[call] = std::move(handler);
}

void LocalStoryRunner::ClearCallHandlers() {
    handlers_.clear();
}

bool LocalStoryRunner::HasBlock(const std::string& name) const {
    return script_.Find(name) != nullptr;
}

bool LocalStoryRunner::ExecuteBlock(const std::string& name) {
    const StoryBlock* block = script_.Find(name);
    if (block == nullptr) return false;
    block_ = block;
    page_ = 0;
    if (view_ == nullptr) {
        End();
        return true;
    }
    ShowCurrentPage();
    return true;
}

std::string LocalStoryRunner::RunningBlock() const {
    return block_ ? block_->name : std::string();
}

void LocalStoryRunner::NextPage() {
    if (block_ == nullptr) return;
    if (page_ + 1 < static_cast<int>(block_->pages.size())) {
        ++page_;
        ShowCurrentPage();
        return;
    }
    End();
}

void LocalStoryRunner::Skip() {
    if (block_ != nullptr) End();
}

void LocalStoryRunner::Stop() {
    if (block_ == nullptr) return;
    block_ = nullptr;
    if (view_ != nullptr) view_->Close();
}

void LocalStoryRunner::ShowCurrentPage() {
    view_->ShowPage(block_->pages[static_cast<std::size_t>(page_)], page_,
                    static_cast<int>(block_->pages.size()));
}

void LocalStoryRunner::End() {
    // The block is over before its call runs, so the call may start the next one.
    const std::string ending = block_->ending;
    const std::string name = block_->name;
    block_ = nullptr;
    if (view_ != nullptr) view_->Close();
    const auto it = handlers_.find(ending);
    if (it == handlers_.end() || !it->second) {
        engine::Log::Warning("The story block " + name + " ended with " + ending + ", which nothing answers");
        return;
    }
    // A copy: the handler may replace the handlers.
    const std::function<void()> handler = it->second;
    handler();
}

}  // namespace clients
