/*
 * Keeps a list of handlers for each advert event and calls them in the order they were added. All
 * lists draw their ids from one counter, so an id alone is enough for Detach to find its entry.
 * Derived clients announce events through the protected Raise methods.
 */
#include "clients/adverts/IRewardedAdClient.h"

#include <algorithm>
#include <utility>

namespace clients {

namespace {

template <class List>
void erase_id(List& list, int id) {
    list.erase(std::remove_if(list.begin(), list.end(), [id](const auto& e) { return e.id == id; }),
               list.end());
}

// Handlers may attach or detach others while they run: call a copy of the list.
template <class List, class... Args>
void raise(const List& list, const Args&... args) {
    // A handler detached during this round is still called in it; one added waits for the next.
    const List copy = list;
    for (const auto& e : copy) e.handler(args...);
}

}  // namespace

int IRewardedAdClient::AddLoadedHandler(Handler h) {
    loaded_.push_back({nextId_, std::move(h)});
    return nextId_++;
}

int IRewardedAdClient::AddFailedToLoadHandler(FailHandler h) {
    failed_.push_back({nextId_, std::move(h)});
    return nextId_++;
}

int IRewardedAdClient::AddRewardedHandler(RewardHandler h) {
    rewarded_.push_back({nextId_, std::move(h)});
    return nextId_++;
}

int IRewardedAdClient::AddClosedHandler(Handler h) {
    closed_.push_back({nextId_, std::move(h)});
    return nextId_++;
}

// An id that is unknown or already detached changes nothing.
void IRewardedAdClient::Detach(int id) {
    erase_id(loaded_, id);
    erase_id(failed_, id);
    erase_id(rewarded_, id);
    erase_id(closed_, id);
}

void IRewardedAdClient::RaiseLoaded() {
    raise(loaded_);
}
void IRewardedAdClient::RaiseFailedToLoad(const std::string& message) {
    raise(failed_, message);
}
void IRewardedAdClient::RaiseRewarded(const std::string& type, double amount) {
    raise(rewarded_, type, amount);
}
void IRewardedAdClient::RaiseClosed() {
    raise(closed_);
}

}  // namespace clients
