#pragma once
#include <functional>
#include <string>
#include <vector>

namespace clients {

// A rewarded video advert service: initialised once with the application's identifier, it
// loads one advert at a time for an ad unit and shows it on request. Its events (loaded,
// failed to load, rewarded, closed) arrive on the main thread.
class IRewardedAdClient {
  public:
    using Handler = std::function<void()>;
    using FailHandler = std::function<void(const std::string& message)>;
    using RewardHandler = std::function<void(const std::string& type, double amount)>;

    virtual ~IRewardedAdClient() = default;

    virtual void Initialise(const std::string& appId) = 0;
    virtual void Load(const std::string& adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;

    // Event handlers; each returns an id for Detach, so an owner that goes first can unhook.
    int AddLoadedHandler(Handler h);
    int AddFailedToLoadHandler(FailHandler h);
    int AddRewardedHandler(RewardHandler h);
    int AddClosedHandler(Handler h);
    void Detach(int id);

  protected:
    void RaiseLoaded();
    void RaiseFailedToLoad(const std::string& message);
    void RaiseRewarded(const std::string& type, double amount);
    void RaiseClosed();

  private:
    template <class F>
    struct Entry {
        int id;
        F handler;
    };
    int nextId_ = 1;
    std::vector<Entry<Handler>> loaded_;
    std::vector<Entry<FailHandler>> failed_;
    std::vector<Entry<RewardHandler>> rewarded_;
    std::vector<Entry<Handler>> closed_;
};

}  // namespace clients
