#pragma once
// The game's vocabulary of kinds. The numeric values matter: code computes with them
// (rotation modulo 4, hit sound = bar kind + 1, lookup tables indexed by them).
#include <cstdint>
#include <string>

namespace game {

enum class E_PlayerType : std::int32_t { Player = 0, Enemy = 1 };

enum class E_ActionType : std::int32_t {
    None = 0,
    Heal = 1,
    AddTiles = 2,
    ShuffleTiles = 3,
    Annihilation = 4
};

// Spell stock slots of the profile's `actions` and `spellsCast` arrays.
inline constexpr int kSlotPotion = 0;
inline constexpr int kSlotShuffle = 1;
inline constexpr int kSlotSummon = 2;
inline constexpr int kSlotAnnihilate = 3;

enum class E_Equipment : std::int32_t {
    None = 0,
    Sword = 1,
    Shield = 2,
    Summon = 3,
    Potion = 4,
    Shuffle = 5,
    Location = 6,
    Annihilate = 7
};

enum class E_SoundType : std::int32_t {
    TileClicked = 0,
    PlayerHit = 1,
    EnemyHit = 2,
    PageTurn = 3,
    Footstep = 4,
    Victory = 5,
    Loose = 6,
    EnemyReveal = 7,
    ChestOpen = 8,
    RewardSpell = 9,
    RewardWeaponNew = 10,
    RewardWeaponUpgrade = 11,
    SpellHeal = 12,
    SpellSummon = 13,
    SpellShuffle = 14,
    SpellAnnihilate = 15,
    Flag = 16,
    Skull = 17,
    LevelUp = 18,
    RewardMap = 19
};
inline constexpr int kSoundTypeCount = 20;

enum class E_ThemeMusic : std::int32_t { Menu = 0, Game = 1, Battle = 2 };

enum class E_BoardRotation : std::int32_t { None = 0, Right = 1, OneEighty = 2, Left = 3 };

// One quarter turn forward (+1) or back (-1), wrapping modulo 4.
inline E_BoardRotation Rotate(E_BoardRotation r, int step) {
    return static_cast<E_BoardRotation>(((static_cast<int>(r) + step) % 4 + 4) % 4);
}

enum class E_ResourceType : std::int32_t {
    enemy = 0,
    location = 1,
    locationIcon = 2,
    dungeonLocation = 3,
    shield = 4,
    weapon = 5,
    itemClass = 6,
    quest = 7
};

enum class E_BoardModification : std::int32_t {
    OneColorLess = 0,
    OneColorMore = 1,
    UniversalTiles = 2,
    BlockingTiles = 3,
    FourByFour = 4
};

enum class E_ItemClass : std::int32_t { Leaf = 0, Stone = 1, Tree = 2, Claw = 3, Skull = 4 };

// The member name of an item class, as written in the content tables ("Claw").
inline std::string ItemClassName(E_ItemClass c) {
    switch (c) {
        case E_ItemClass::Leaf:
            return "Leaf";
        case E_ItemClass::Stone:
            return "Stone";
        case E_ItemClass::Tree:
            return "Tree";
        case E_ItemClass::Claw:
            return "Claw";
        case E_ItemClass::Skull:
            return "Skull";
    }
    return "";
}

enum class E_Foot : std::int32_t { Left = 0, Right = 1 };

}  // namespace game
