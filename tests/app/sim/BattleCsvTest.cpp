/*
 * Checks two ways of writing simulation records as text: CSV rows for battles, and single lines
 * that Decode() turns back into records. The CSV side is read with a small parser, so quoting is
 * judged by what a reader gets and not by the exact characters. The codec side encodes a record,
 * decodes it and compares fields, then offers lines that must be refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sim/BattleCsv.h"
#include "app/sim/RecordCodec.h"
#include "app/sim/ReportNames.h"

namespace {

using app::sim::BattleCsv;
using app::sim::BattleRecord;

std::vector<std::string> Split(const std::string& line) {
    // Starts with one empty field, since a line has one field more than it has separating commas.
    std::vector<std::string> out(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            // Inside quotes a doubled quote stands for one, so "a""b" gives a"b. The second is
            // skipped, or it would end the quoted part.
            if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                out.back() += '"';
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (c == ',' && !quoted) {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

TEST(BattleCsv, OneColumnPerTallyInTheOrderGiven) {
    EXPECT_EQ(Split(BattleCsv::Header()),
              (std::vector<std::string>{"seed", "location", "creature", "won", "chains", "longest_chain",
                                        "damage_taken", "score", "level", "xp", "weapon", "shield",
                                        "spells_used", "game_time"}));
}

TEST(BattleCsv, ARowHoldsTheBattleAndQuotesANameWithACommaOrAQuote) {
    app::sim::ReportNames names;
    names.locations = {"Ravenless Town", "Keep, the \"Unkept\""};
    BattleRecord b;
    b.seed = 12;
    // An index into names.locations: 1 picks the second name, the one with a comma and quotes.
    b.location = 1;
    b.creature = "Rat, Large";
    b.won = true;
    b.chains = 9;
    b.longestChain = 6;
    b.damageTaken = 14;
    b.score = 380;
    b.level = 3;
    b.xp = 1200;
    b.weapon = 4;
    b.shield = 5;
    b.spellsUsed = 2;
    b.gameTime = 3601.25;
    EXPECT_EQ(Split(BattleCsv::Row(b, names)),
              (std::vector<std::string>{"12", "Keep, the \"Unkept\"", "Rat, Large", "1", "9", "6", "14",
                                        "380", "3", "1200", "4", "5", "2", "3601.25"}));
}

TEST(RecordCodec, EveryKindOfRecordComesBackAsItWasSent) {
    BattleRecord b;
    b.seed = 3;
    b.battle = 17;
    b.creature = "Gutter\tRat";  // a tab could split the line: it goes as a space
    b.won = true;
    b.seconds = 12.5;
    b.gameTime = 99.75;
    app::sim::VisitRecord v;
    v.seed = 3;
    v.location = 4;
    v.chests = {1, 2, 3, 4, 5, 6, 1};
    v.byMap = true;
    v.end = 7200;
    app::sim::Record out;
    ASSERT_TRUE(app::sim::RecordCodec::Decode(app::sim::RecordCodec::Encode(b), out));
    const auto& back = std::get<BattleRecord>(out);
    EXPECT_EQ(back.battle, 17);
    EXPECT_EQ(back.creature, "Gutter Rat");
    EXPECT_TRUE(back.won);
    EXPECT_DOUBLE_EQ(back.gameTime, 99.75);
    // out is used again here. Once it holds a visit, the reference back to the battle is no longer
    // valid.
    ASSERT_TRUE(app::sim::RecordCodec::Decode(app::sim::RecordCodec::Encode(v), out));
    EXPECT_EQ(std::get<app::sim::VisitRecord>(out).chests, v.chests);
    EXPECT_TRUE(std::get<app::sim::VisitRecord>(out).byMap);
    // Among these are an empty line, a battle cut short, a visit with two chest counts instead of
    // seven and a word that names no kind of record.
    for (const char* line : {"", "battle\t3", "visit\t1\t2\t3\t4\t1,2\t1\t1\t1\t1\t0\t1",
                             "end\tx\thours\t1\t1\t1\t1", "progress\t1\t2\t3\t4\t5", "hello"})
        EXPECT_FALSE(app::sim::RecordCodec::Decode(line, out)) << line;
}

}  // namespace
