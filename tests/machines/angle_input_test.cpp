#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "MachineRun.h"
#include "SchemeBuilder.h"
#include "blocks/Tramp.h"
#include "circuit/Tresistor.h"
#include "circuit/Tvoltagesource.h"
#include "framework/TConnector.h"
#include "machines/TSelsinDat.h"

namespace {

// A transmitter on 10 V whose angle is a ramp of 50 rad/s that passed 0.5 rad at t = 0,
// phases a and b closed through 100 Ω, b and c through 1 kΩ.
class AngleInputTest : public MachineTest {
protected:
    AngleInputTest()
    {
        auto* source = Make<TVoltageSource>(VoltageSourceKind, 10.0, "E");
        Transmitter = Make<TSelsinDat>(SelsinDatKind);
        auto* ramp = Make<TRamp>(RampKind, 50.0, "h");
        ramp->FindParam("t")->Value = -0.01;
        auto* ab = Make<TResistor>(ResistorKind, 100.0, "R");
        auto* bc = Make<TResistor>(ResistorKind, 1000.0, "R");
        LinkPins(ramp->Output, Transmitter->Input);
        ConnectTerminals(source->Plus, Transmitter->Connector_A2);
        ConnectTerminals(Transmitter->Connector_a, ab->Connector1);
        // One net joins the excitation's circuit to the rotor's, so neither floats.
        JoinNet({source->Minus, Transmitter->Connector_A1, Transmitter->Connector_b, ab->Connector2, bc->Connector1});
        ConnectTerminals(Transmitter->Connector_c, bc->Connector2);
        S.h = 1e-4;
        S.T = 0.05;
    }

    static double Ramp(double t) { return (t + 0.01) * 50.0; }

    TSelsinDat* Transmitter = nullptr;
};

// Points every 100 steps, yet each update forms its step at the angle the step before left:
// the first update (the model time has passed 0) at the value of t = 0.
TEST_F(AngleInputTest, EachUpdateTakesTheRampAtTheStepBefore)
{
    S.GS = 0.01;
    std::vector<double> times, cosines;
    double lastUpdate = 0.0;
    S.PauseHook = [&] {
        if (Transmitter->LastTime > lastUpdate) {
            lastUpdate = Transmitter->LastTime;
            times.push_back(lastUpdate);
            cosines.push_back(Transmitter->K[0]);
        }
    };
    ASSERT_TRUE(Run()) << S.LastFailure;
    ASSERT_EQ(times.size(), 499u);
    double before = 0.0;
    for (std::size_t k = 0; k < times.size(); ++k) {
        EXPECT_EQ(cosines[k], std::cos(Ramp(before))) << k;
        before = times[k];
    }
    EXPECT_EQ(cosines[0], std::cos(0.5));
}

// The graph step chooses only which steps are stored: every stored potential is, to the bit,
// the one of the run that stores every step.
TEST_F(AngleInputTest, PotentialsDoNotDependOnTheGraphStep)
{
    S.GS = S.h;
    ASSERT_TRUE(Run()) << S.LastFailure;
    std::map<double, std::vector<double>> everyStep;
    const std::vector<const TConnector*> terminals{Transmitter->Connector_A2, Transmitter->Connector_a,
                                                   Transmitter->Connector_b, Transmitter->Connector_c};
    for (int i = 0; i < S.Points().Count(); ++i)
        for (const TConnector* terminal : terminals)
            everyStep[S.Points().Time(i)].push_back(At(i, terminal));
    ASSERT_EQ(everyStep.size(), 500u);
    for (double gs : {0.01, 0.001}) {
        SCOPED_TRACE(gs);
        S.GS = gs;
        ASSERT_TRUE(Run()) << S.LastFailure;
        ASSERT_GE(S.Points().Count(), 5);
        for (int i = 0; i < S.Points().Count(); ++i) {
            const auto same = everyStep.find(S.Points().Time(i));
            ASSERT_NE(same, everyStep.end()) << i;
            for (std::size_t k = 0; k < terminals.size(); ++k)
                EXPECT_EQ(At(i, terminals[k]), same->second[k]) << i << " " << k;
        }
    }
}

} // namespace
