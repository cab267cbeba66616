// Kinds inside a loop that the step solves: a relay regulating the current it drives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "CircuitRun.h"
#include "SchemeBuilder.h"
#include "blocks/Tgisteresis.h"
#include "circuit/TControlledVoltage.h"
#include "circuit/Tamper.h"
#include "circuit/Tdiode.h"
#include "circuit/Tinductance.h"
#include "circuit/Tresistor.h"
#include "circuit/Tswitch.h"
#include "circuit/Tvoltagesource.h"
#include "framework/TPlotter.h"

namespace {

// 24 V through an electronic switch (Ron 1 Ω) into the current sensor, 10 Ω and 10 mH, a
// freewheeling diode across them; the sensor's current into a relay with hysteresis whose
// level (5 V off, 0 V on: it drives while the current is low) gates the switch through a
// controlled EMF. The relay turns on above 1.05 A and off at 0.95 A or below. Within a step
// the inductor's current follows the relay's level at once, so the loop is algebraic: a
// relay that switched on Newton's iterates would find no consistent level at its turns.
class RelayRegulatorTest : public CircuitTest {
protected:
    void Build()
    {
        auto* supply = Make<TVoltageSource>(VoltageSourceKind, 24.0, "E");
        auto* key = Make<TSwitch>(SwitchKind);
        auto* gate = Make<TControlledVoltage>(ControlledVoltageKind);
        Sensor = Make<TAmper>(AmperKind);
        auto* r = Make<TResistor>(ResistorKind, 10.0, "R");
        auto* l = Make<TInductance>(InductanceKind, 0.01, "L");
        auto* freewheel = Make<TDiode>(DiodeKind);
        Relay = Make<TGisteresis>(GisteresisKind);
        Relay->FindParam("H_x")->Value = 1.05;
        Relay->FindParam("L_x")->Value = 0.95;
        Relay->FindParam("H_y")->Value = 0.0;
        Relay->FindParam("L_y")->Value = 5.0;
        auto* plotter = Make<TPlotter>(PlotterKind);
        LinkPins(Sensor->Output, Relay->Input);
        LinkPins(Relay->Output, gate->Input);
        LinkPins(Sensor->Output, plotter->Input);
        ConnectTerminals(supply->Plus, key->Anode);
        ConnectTerminals(gate->Plus, key->Control);
        JoinNet({key->Cathode, gate->Minus, Sensor->Connector1, freewheel->Cathode});
        ConnectTerminals(Sensor->Connector2, r->Connector1);
        ConnectTerminals(r->Connector2, l->Connector1);
        JoinNet({l->Connector2, freewheel->Anode, supply->Minus});
    }

    TAmper* Sensor = nullptr;
    TGisteresis* Relay = nullptr;
};

TEST_F(RelayRegulatorTest, RunsToTheEndHoldingTheCurrentInItsBand)
{
    Build();
    S.h = 1e-6;
    S.GS = 1e-6;
    S.T = 5e-3;
    std::vector<double> turns;
    bool on = false;
    S.PauseHook = [&] {
        if (Relay->SwitchedOn != on) {
            on = Relay->SwitchedOn;
            turns.push_back(S.ModelTime);
        }
    };
    ASSERT_TRUE(Run()) << S.LastFailure;
    ASSERT_EQ(S.Points().Count(), 5000);
    // The current rises from 0 with τ = 10 mH/11.01 Ω towards 2.18 A; it first passes
    // 1.05 A at τ·ln(2.18/(2.18 − 1.05)) = 0.597 ms.
    ASSERT_FALSE(turns.empty());
    EXPECT_NEAR(turns[0], 0.597e-3, 0.01e-3);
    // Afterwards it stays in the band, give or take one step's change (at most 1.4 mA).
    double low = INFINITY, high = -INFINITY;
    for (int i = 0; i < S.Points().Count(); ++i)
        if (S.Points().Time(i) > 1e-3) {
            low = std::min(low, Consumer(i));
            high = std::max(high, Consumer(i));
        }
    EXPECT_GT(low, 0.95 - 2e-3);
    EXPECT_LT(high, 1.05 + 2e-3);
    EXPECT_LT(low, 0.95 + 1e-3);
    EXPECT_GT(high, 1.05 - 1e-3);
    // Rising by 0.1 A at (24 − 11.01·i)/10 mH takes 77.5 µs; falling with the diode's 0.9 V or
    // so across 10.01 Ω takes 90 to 95 µs: a period near 170 µs.
    // Every other turn is a turn on.
    ASSERT_GE(turns.size(), 10u);
    const std::size_t periods = (turns.size() - 1) / 2;
    const double period = (turns[2 * periods] - turns[0]) / static_cast<double>(periods);
    EXPECT_GT(period, 160e-6);
    EXPECT_LT(period, 180e-6);
}

} // namespace
