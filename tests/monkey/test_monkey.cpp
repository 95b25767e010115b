#include <gtest/gtest.h>

#include "monkey/monkey.h"

namespace {

// Bounded so that the whole suite stays quick, also under the sanitizers; scripts/monkey runs
// the long form.
constexpr int kEvents = 300;

class MonkeySeed : public ::testing::TestWithParam<uint32_t> {};

TEST_P(MonkeySeed, KeepsEveryInvariant) {
    monkey::Options o;
    o.seed = GetParam();
    o.events = kEvents;
    const monkey::Report r = monkey::run(o);
    EXPECT_TRUE(r.ok()) << r.summary();
    EXPECT_GT(r.frames, 0u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeySeed, ::testing::Values(1u, 2u, 3u, 4u));

TEST(Monkey, SameSeedSameTrace) {
    monkey::Options o;
    o.seed = 7;
    o.events = 150;
    const monkey::Report a = monkey::run(o);
    const monkey::Report b = monkey::run(o);
    EXPECT_EQ(a.digest, b.digest) << a.summary() << "\n" << b.summary();
    EXPECT_EQ(a.frames, b.frames);
    o.seed = 8;
    EXPECT_NE(monkey::run(o).digest, a.digest);
}

}  // namespace
