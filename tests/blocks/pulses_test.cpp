#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "BlockRun.h"
#include "BlockTestKit.h"
#include "blocks/SignalBlocks.h"
#include "SchemeBuilder.h"
#include "framework/TConsumer.h"
#include "framework/TDynamic.h"
#include "framework/TProducer.h"
#include "simulation/TSimulator.h"

namespace {

TEST(PulseGeneratorTest, AFrequencyThatIsNotPositiveIsRefusedBeforeTheRun)
{
    struct Case {
        const char* ClassName;
        const char* Frequency;
        const char* Caption;
    };
    const Case cases[] = {
        {"TGRI", "w", "Прямоугольные импульсы"},
        {"TTrap", "w", "Трапецеидальные импульсы"},
        {"TTreu", "w", "Треугольные импульсы"},
        {"TPilaP", "w", "Пилообразные импульсы с положительным наклоном"},
        {"TPilaO", "w", "Пилообразные импульсы с отрицательным наклоном"},
        {"TAngel", "wA", "Пилообразная функция"},
    };
    for (const Case& c : cases) {
        for (double w : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::infinity()}) {
            SCOPED_TRACE(std::string(c.ClassName) + " " + std::to_string(w));
            TScheme scheme;
            auto* block = Make<TProducer>(scheme, c.ClassName);
            ASSERT_NE(block, nullptr);
            EXPECT_EQ(CheckSignalBlocksBeforeRun(scheme), "");
            SetParam(*block, c.Frequency, w);
            EXPECT_EQ(CheckSignalBlocksBeforeRun(scheme),
                      std::string(c.Caption) + " (элемент 0): частота должна быть больше нуля.");
            SetParam(*block, c.Frequency, 0.001);
            EXPECT_EQ(CheckSignalBlocksBeforeRun(scheme), "");
        }
    }
}

TEST(PulseGeneratorTest, TriangleIntegratesToTheAreaUnderIt)
{
    TScheme scheme;
    TBlockRun run(scheme);
    LinkToPlotter(scheme, {Make<TProducer>(scheme, "TTreu"), Make<TDynamic>(scheme, "TIntegrator")});
    ASSERT_TRUE(run.Run(1.0));
    // The integral of 4t is 2t²: 0.125 at a quarter second, and the falling half of the
    // first half-period adds as much again by 0.5 s. Euler's sum at h = 1e-5, each point one
    // step ahead of its time, worked step by step: 0.12500500000002285 and
    // 0.24999999999978856. The recorded output is Newton's unknown, which moves only once
    // its residual reaches the accuracy TNC (1e-6): near 0.5 s the slope is too small for
    // that, and the output lags the sum by less than TNC.
    EXPECT_NEAR(run.Consumer(25), 0.125, 1e-5);
    EXPECT_NEAR(run.Consumer(50), 0.25, 1e-5);
    EXPECT_NEAR(run.Consumer(25), 0.12500500000002285, 1e-8);
    EXPECT_NEAR(run.Consumer(50), 0.24999999999978856, 1e-6);
}

} // namespace
