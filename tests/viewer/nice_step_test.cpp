#include "viewer/NiceStep.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <random>

namespace {

TEST(NiceStep, StepsForRangesWorkedByHand)
{
    struct TCase {
        double Range;
        float Step;
    };
    const TCase cases[] = {
        {1, 0.1f},    {2, 0.2f},   {3, 0.2f},    {4, 0.5f},     {5, 0.5f},       {7.5, 0.5f},
        {0.75, 0.05f}, {10, 1.0f},  {100, 10.0f}, {1.51, 0.2f},  {3.01, 0.5f},    {1.5, 0.1f},
        {0.15, 0.01f}, {15, 1.0f},  {7.51, 1.0f}, {0.98999995, 0.1f}, {22, 2.0f}, {1e-30, 1e-31f},
        {6e38, 5e37f}, {2.5e6, 2e5f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(NiceStep(c.Range), c.Step) << "range " << c.Range;
}

TEST(NiceStep, StepIsOneTwoOrFiveTimesAPowerOfTenWithSixToFifteenSteps)
{
    std::mt19937_64 random(20240601);
    std::uniform_real_distribution<double> exponent(-30, 30);
    for (int k = 0; k < 20000; ++k) {
        const double range = std::pow(10.0, exponent(random));
        const double step = NiceStep(range);
        ASSERT_GT(step, 0) << range;
        bool nice = false;
        for (double m : {1.0, 2.0, 5.0}) {
            const double power = std::pow(10.0, std::round(std::log10(step / m)));
            nice = nice || std::fabs(step / (m * power) - 1) < 1e-6;
        }
        EXPECT_TRUE(nice) << "range " << range << " step " << step;
        const double steps = range / step;
        EXPECT_GT(steps, 6) << range;
        EXPECT_LE(steps, 15 * (1 + 1e-6)) << range;
    }
}

TEST(NiceStep, RangesWithoutAStepGetTheStepOfARangeOfOne)
{
    const double cases[] = {0.0, -0.0, -1.0, -1e30, std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    const auto start = std::chrono::steady_clock::now();
    for (double range : cases)
        EXPECT_FLOAT_EQ(NiceStep(range), 0.1f) << range;
    // Tiny and huge ranges take a few dozen decades, not forever.
    EXPECT_GE(NiceStep(std::numeric_limits<double>::denorm_min()), 0.0f);
    EXPECT_TRUE(std::isfinite(NiceStep(3e38)));
    NiceStep(std::numeric_limits<double>::max());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST(NiceStep, OtherMantissasFollowTheSameRule)
{
    EXPECT_FLOAT_EQ(NiceStep(1, 1, 2.5, 5), 0.1f);
    EXPECT_FLOAT_EQ(NiceStep(3.5, 1, 2.5, 5), 0.25f);
    EXPECT_FLOAT_EQ(NiceStep(1, 0, 0, 0), 0.1f); // unusable mantissas fall back to 1, 2, 5
}

} // namespace
