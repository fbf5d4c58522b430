#pragma once
#include <functional>
#include <string>

namespace clients {

class IStoryView;

// The story flowchart as the game sees it: runs a named block of the authored story, page by
// page through a view, and makes the block's ending call on the game when it is over.
class IStoryRunner {
  public:
    virtual ~IStoryRunner() = default;

    // The view that shows the pages; nullptr detaches it, which also ends a running block
    // without its call (the view's scene has gone).
    virtual void SetView(IStoryView* view) = 0;
    // What the game does when a block ends with the call named `call`.
    virtual void SetCallHandler(const std::string& call, std::function<void()> handler) = 0;
    virtual void ClearCallHandlers() = 0;

    virtual bool HasBlock(const std::string& name) const = 0;
    // Starts the named block on its first page. False, and nothing runs, when the story has no
    // block of that name. Without a view the block ends at once, so nothing waits on it.
    virtual bool ExecuteBlock(const std::string& name) = 0;
    virtual bool IsRunning() const = 0;
    // The running block's name; empty when none runs.
    virtual std::string RunningBlock() const = 0;

    // The player is done with the page shown: the next one, or the end after the last.
    virtual void NextPage() = 0;
    // Ends the running block at once, with its ending call, as reading it to the end would.
    virtual void Skip() = 0;
    // Ends the running block at once without its ending call: the player turned back from it, and
    // the game decides where to go. The view closes.
    virtual void Stop() = 0;
};

}  // namespace clients
