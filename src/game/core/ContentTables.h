#pragma once
#include <memory>
#include <stdexcept>
#include <string>

#include "game/core/ContentRecords.h"

namespace game {

class DBHandler;

// A content table that the game cannot run with. The message is one line naming the file, the
// entry and what is wrong with it.
class ContentError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The item, creature and location tables of the run. They are read and checked once; every
// scene's DBHandler points at the same records (a creature chosen for a battle has its stats
// written into its record, and the next scene sees them).
class ContentTables {
  public:
    ItemDatabase itemDB;
    EnemyCreatureDatabase enemyDB;
    LocationDatabase locationDB;

    // Reads items.json, creatures.json and locations.json from `contentDir` and checks
    // everything the game relies on, including an art entry for every sprite the tables name.
    // When the art catalogue is still empty it is loaded from `contentDir`/art first.
    // Throws ContentError.
    static std::unique_ptr<ContentTables> Load(const std::string& contentDir);

    // The shared tables, loaded from the content folder on first use (throws ContentError).
    static ContentTables& Get();
    // Where Get() loads from; the build's content folder unless changed before the first Get().
    static void SetContentDir(const std::string& contentDir);
    static const std::string& ContentDir();
    // Forgets the shared tables, so the next Get() reads them again.
    static void Reset();

    // Points a scene's lookup service at these tables.
    void AssignTo(DBHandler& handler);
};

}  // namespace game
