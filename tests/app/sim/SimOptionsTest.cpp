/*
 * Checks how ParseSimOptions turns a list of argument strings into simulator options, or into an
 * error text when it refuses them. Accepted input is followed from the arguments to the parsed
 * fields, and WorkerArguments is tested by feeding its output back through the same parser.
 * Refused input runs as a parameterised suite, where each case pairs arguments with a word its
 * error must contain.
 */
#include <gtest/gtest.h>

#include "app/sim/SimOptions.h"

namespace {

using app::sim::ParseSimOptions;
using app::sim::Policy;

TEST(SimOptions, DefaultsPlayTheCampaignToItsEndOnEveryCore) {
    const auto parsed = ParseSimOptions({});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const auto& o = parsed.options;
    EXPECT_EQ(o.seed, 1u);
    EXPECT_EQ(o.policy, Policy::Greedy);
    EXPECT_EQ(o.jobs, 0) << "0: one seed per core";
    EXPECT_TRUE(o.UntilCampaignDone());
    EXPECT_DOUBLE_EQ(o.GameSecondsLimit(), 20 * 3600.0);
    EXPECT_TRUE(o.dataDir.empty());
}

TEST(SimOptions, ReadsEveryOptionInBothForms) {
    // Mixes "--name=value" with "--name" followed by its value, so the parser has to take one or
    // two list entries per option. --keep takes no value, and "--csv" right after it must still be
    // read as an option.
    const auto parsed =
        ParseSimOptions({"--seed=7", "--hours", "1.5", "--visits=40", "--policy", "random", "--jobs", "4",
                         "--seeds=9", "--data-dir", "/tmp/sims", "--keep", "--csv", "s.csv", "--plot=s.svg"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const auto& o = parsed.options;
    EXPECT_EQ(o.seed, 7u);
    EXPECT_DOUBLE_EQ(o.GameSecondsLimit(), 1.5 * 3600.0);
    EXPECT_EQ(o.visits, 40);
    EXPECT_FALSE(o.UntilCampaignDone());
    EXPECT_EQ(o.policy, Policy::Random);
    EXPECT_EQ(o.jobs, 4);
    EXPECT_EQ(o.seeds, 9);
    EXPECT_EQ(o.dataDir, "/tmp/sims");
    EXPECT_TRUE(o.keep);
    EXPECT_EQ(o.csvFile, "s.csv");
    EXPECT_EQ(o.plotFile, "s.svg");
}

TEST(SimOptions, AWorkerIsToldTheSeedsRuleAndFolder) {
    auto parsed = ParseSimOptions({"--seed", "3", "--visits", "5", "--policy", "random"});
    ASSERT_TRUE(parsed.ok());
    // The second argument replaces the parsed seed, so 3 becomes 4, and the third becomes the
    // worker's data folder.
    std::vector<std::string> args = app::sim::WorkerArguments(parsed.options, 4, "/tmp/sims/seed-4");
    const auto worker = ParseSimOptions(args);
    ASSERT_TRUE(worker.ok()) << worker.error;
    EXPECT_TRUE(worker.options.worker);
    EXPECT_EQ(worker.options.seed, 4u);
    EXPECT_EQ(worker.options.visits, 5);
    // No --hours was given, so it has to stay unset in the worker too instead of arriving as an
    // explicit limit.
    EXPECT_FALSE(worker.options.hours.has_value()) << "the worker keeps the same 20-hour cap";
    EXPECT_EQ(worker.options.policy, Policy::Random);
    EXPECT_EQ(worker.options.dataDir, "/tmp/sims/seed-4");
}

struct BadCase {
    std::vector<std::string> args;
    const char* mentions;
    // GoogleTest finds this by argument-dependent lookup and prints the arguments when a case
    // fails, instead of raw bytes.
    friend void PrintTo(const BadCase& c, std::ostream* os) {
        for (const auto& a : c.args) *os << a << ' ';
    }
};

class SimOptionsRefused : public testing::TestWithParam<BadCase> {};

TEST_P(SimOptionsRefused, WithOneLineReason) {
    const auto parsed = ParseSimOptions(GetParam().args);
    ASSERT_FALSE(parsed.ok());
    EXPECT_NE(parsed.error.find(GetParam().mentions), std::string::npos) << parsed.error;
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
}

// The second member is a part of the expected message: usually the option at fault, but the
// rejected value for "clever", and the absent --data-dir when --worker stands alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimOptionsRefused,
    testing::Values(BadCase{{"--seed", "-1"}, "--seed"}, BadCase{{"--seed"}, "--seed"},
                    BadCase{{"--hours", "0"}, "--hours"}, BadCase{{"--hours", "nan"}, "--hours"},
                    BadCase{{"--hours", "2h"}, "--hours"}, BadCase{{"--visits", "0"}, "--visits"},
                    BadCase{{"--jobs", "x"}, "--jobs"}, BadCase{{"--jobs", "0"}, "--jobs"},
                    BadCase{{"--seeds", "-3"}, "--seeds"}, BadCase{{"--policy", "clever"}, "clever"},
                    BadCase{{"--csv"}, "--csv"}, BadCase{{"--plot="}, "--plot"},
                    BadCase{{"--keep=yes"}, "--keep"}, BadCase{{"--frobnicate"}, "--frobnicate"},
                    BadCase{{"seed"}, "seed"}, BadCase{{"--worker"}, "--data-dir"}));

}  // namespace
