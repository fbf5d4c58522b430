#pragma once

namespace clients {

struct StoryPage;

// Where a running story is shown. The view reads a page out to the player and tells the runner
// when the player is done with it (IStoryRunner::NextPage) or wants out (IStoryRunner::Skip).
class IStoryView {
  public:
    virtual ~IStoryView() = default;

    // Shows page `index` (from 0) of `count`; the page stays valid while its block runs.
    virtual void ShowPage(const StoryPage& page, int index, int count) = 0;
    // The block is over: the view goes away before the block's ending call is made.
    virtual void Close() = 0;
};

}  // namespace clients
