#pragma once

namespace game {

// A side of a battle that chains can hurt.
class IHittable {
  public:
    virtual ~IHittable() = default;
    virtual void TakeDamage(int damage, int tileCount) = 0;
    virtual bool IsDead() const = 0;
};

}  // namespace game
