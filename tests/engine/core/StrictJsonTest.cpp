/*
 * Checks that the strict parser gives the same document as nlohmann::json for good text and throws
 * JsonError for a key repeated within one object, for broken text and for files it cannot read.
 * The tests compare messages as well as the error type, so a change of wording breaks them. Files
 * are made in a temporary folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/StrictJson.h"
#include "support/TempDir.h"

namespace {

using engine::JsonError;
using engine::ParseStrictJson;

TEST(StrictJson, KeysMayRepeatOnlyInDifferentObjects) {
    const char* fine[] = {
        R"({"a": 1, "b": 2})",
        R"([{"a": 1}, {"a": 2}])",
        R"({"a": {"a": {"a": 1}}, "b": {"a": 2}})",
        R"({"list": [{"x": 1, "y": 2}, {"x": 3, "y": 4}], "x": 5})",
    };
    for (const char* text : fine) {
        SCOPED_TRACE(text);
        // Declared outside the assertion, whose braces would otherwise end its life before the
        // comparison.
        nlohmann::json doc;
        ASSERT_NO_THROW(doc = ParseStrictJson(text));
        EXPECT_EQ(doc, nlohmann::json::parse(text));
    }
}

// The place is the path of keys joined by dots, as in a.b; an array adds no index, so the second
// element of t is still just t.
TEST(StrictJson, ARepeatedKeyIsRefusedNamingTheKeyAndWhereItIs) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {R"({"a": 1, "a": 2})", "key \"a\" appears twice in the top object"},
        {R"({"blocks": {"Prologue": {}, "x": 1, "Prologue": {}}})",
         "key \"Prologue\" appears twice in blocks"},
        {R"({"t": [{"n": 1}, {"n": 2, "n": 3}]})", "key \"n\" appears twice in t"},
        {R"({"a": {"b": {"c": 1, "c": 1}}})", "key \"c\" appears twice in a.b"},
    };
    for (const Case& c : cases) {
        try {
            ParseStrictJson(c.text);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const JsonError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.text;
        }
    }
}

TEST(StrictJson, BrokenTextAndUnreadableFilesAreJsonErrors) {
    try {
        ParseStrictJson("{\"a\": ");
        ADD_FAILURE() << "accepted half an object";
    } catch (const JsonError& e) {
        // rfind from position 0 can match only at the start, so this tests the prefix and leaves
        // the parser's own words free.
        EXPECT_EQ(std::string(e.what()).rfind("not valid JSON: ", 0), 0u) << e.what();
    }
    const testsupport::TempDir dir("strict-json");
    EXPECT_THROW(engine::ReadStrictJson((dir / "absent.json").string()), JsonError);
    // A folder where a file should be.
    EXPECT_THROW(engine::ReadStrictJson(dir.string()), JsonError);
    std::ofstream(dir / "ok.json") << R"({"k": [1, 2]})";
    EXPECT_EQ(engine::ReadStrictJson((dir / "ok.json").string())["k"][1], 2);
}

}  // namespace
