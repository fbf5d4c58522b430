#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

// A generic one-instance component: the first one created takes the slot `Instance` and its
// object survives scene changes; a later one finds the slot taken and destroys its own object.
// The game's long-lived services keep their own slots and do not derive from it.
template <class T>
class Singleton : public engine::Component {
  public:
    static inline T* Instance = nullptr;

    void Awake() override {
        if (Instance != nullptr && Instance != this) {
            gameObject()->Destroy();
            return;
        }
        Instance = static_cast<T*>(this);
        gameObject()->DontDestroyOnLoad();
    }

    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
};

}  // namespace game
