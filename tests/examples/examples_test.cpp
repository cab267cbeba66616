// The example schemes run through zem_run, each against the analytic solution of what it
// draws.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "platform/FileIO.h"

namespace {

struct TRun {
    int Status = -1;
    std::string Output;
    // graf.dat: one row per recorded point, time first.
    std::vector<std::vector<double>> Rows;
};

// The folder a run of the named scheme leaves its files in. The process id keeps runs of two
// build trees at the same time out of each other's folder.
std::string RunFolder(const std::string& name)
{
    return ::testing::TempDir() + "example_" + std::to_string(getpid()) + "_" + name;
}

// Runs the scheme file in a fresh folder of that name, the test tool under the shell's
// limits (an "ulimit" command or nothing).
TRun RunSchemeFile(const std::string& scheme, const std::string& name, const std::string& limits = "")
{
    const std::string dir = RunFolder(name);
    const std::string command = "rm -rf '" + dir + "' && mkdir -p '" + dir + "' && cd '" + dir + "' && " +
                                (limits.empty() ? "" : limits + " && ") + "'" + ZEM_RUN + "' '" + scheme +
                                "' > output.txt 2>&1";
    TRun run;
    const int status = std::system(command.c_str());
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ReadFileBytes(dir + "/output.txt", run.Output);
    std::ifstream table(dir + "/graf.dat");
    for (std::string line; std::getline(table, line);) {
        std::istringstream fields(line);
        std::vector<double> row;
        for (double v; fields >> v;)
            row.push_back(v);
        run.Rows.push_back(row);
    }
    return run;
}

TRun RunExample(const std::string& name) { return RunSchemeFile(std::string(ZEM_EXAMPLES) + "/" + name, name); }

TRun RunScheme(const std::string& folder, const std::string& name)
{
    return RunSchemeFile(folder + "/" + name, name);
}

// Every row of the table holds its time, the block states and static outputs, the node
// potentials, then the receivers' inputs; each value has four decimals. States are those
// of the step that reached the row's time, so they stand one step h ahead of it.
void ForEachRow(const TRun& run, std::size_t columns, int atLeast, const std::function<void(const std::vector<double>&)>& check)
{
    ASSERT_EQ(run.Status, 0) << run.Output;
    ASSERT_GE(static_cast<int>(run.Rows.size()), atLeast);
    for (const std::vector<double>& row : run.Rows) {
        SCOPED_TRACE(row.empty() ? -1.0 : row[0]);
        ASSERT_EQ(row.size(), columns);
        check(row);
    }
}

TEST(ExampleTest, DividerSplitsTheSourceVoltageTwoToOne)
{
    // 12 V with 0.01 Ohm inside into 1 kOhm + 2 kOhm, the source's minus the reference:
    // I = 12 / 3000.01 A; ngspice gives 7.999973 V across the 2 kOhm.
    const double i = 12.0 / 3000.01;
    ForEachRow(RunExample("divider.tmv"), 3, 10, [i](const std::vector<double>& row) {
        EXPECT_NEAR(row[1], 12.0 - 0.01 * i, 1e-4);
        EXPECT_NEAR(row[2], 2000.0 * i, 1e-4);
    });
}

TEST(ExampleTest, CapacitorChargesThroughTheResistor)
{
    // u(t) = E (1 - exp(-t / RC)), E = 12 V, RC = 1 ms; the explicit step of 1 us stays
    // within E (h / RC) max(x exp(-x)) / 2 = 2.2 mV of the exact curve.
    constexpr double h = 1e-6;
    ForEachRow(RunExample("rc_charge.tmv"), 3, 49, [](const std::vector<double>& row) {
        const double u = 12.0 * (1.0 - std::exp(-(row[0] + h) / 1e-3));
        EXPECT_NEAR(row[2], u, 2.5e-3);
        EXPECT_NEAR(row[1], 12.0 - 0.01 * (12.0 - row[2]) / 1000.0, 1e-4);
    });
}

TEST(ExampleTest, StepThroughAFirstOrderLagRisesToOne)
{
    // 1/(s+1) on a unit step: y = 1 - exp(-t); Euler at h = 0.1 ms is within 2e-5.
    constexpr double h = 1e-4;
    ForEachRow(RunExample("step_transfer_function.tmv"), 3, 99, [](const std::vector<double>& row) {
        const double y = 1.0 - std::exp(-(row[0] + h));
        EXPECT_NEAR(row[1], y, 1e-4);
        EXPECT_NEAR(row[2], y, 1e-4);
    });
}

TEST(ExampleTest, IntegratedSineIsOneMinusCosineOverOmega)
{
    // sin(wt) with w = 2 pi, and its integral (1 - cos(wt)) / w from 0; the generator is
    // read at the row's time, the integrator's state is at most one step h = 0.1 ms ahead.
    const double w = 2.0 * std::numbers::pi;
    ForEachRow(RunExample("sine_integrator.tmv"), 4, 199, [w](const std::vector<double>& row) {
        const double t = row[0];
        EXPECT_NEAR(row[1], (1.0 - std::cos(w * t)) / w, 2e-4);
        EXPECT_NEAR(row[2], row[1], 1e-12);
        EXPECT_NEAR(row[3], std::sin(w * t), 1e-4);
    });
}

TEST(ExampleTest, HysteresisRelaySwitchesWhereTheSineCrossesItsThresholds)
{
    // A 1 Гц sine into a relay with thresholds 0.5 and -0.5: on (1) once sin 2πt exceeds 0.5,
    // from t = 1/12 of each period, off (-1) once it falls to -0.5, at 7/12; the table holds
    // the relay's output, its receiver's input and the sine.
    const double w = 2.0 * std::numbers::pi;
    ForEachRow(RunExample("hysteresis.tmv"), 4, 199, [w](const std::vector<double>& row) {
        const double phase = row[0] - std::floor(row[0]);
        const double on = phase > 1.0 / 12.0 && phase <= 7.0 / 12.0 ? 1.0 : -1.0;
        EXPECT_EQ(row[1], on);
        EXPECT_EQ(row[2], on);
        EXPECT_NEAR(row[3], std::sin(w * row[0]), 1e-4);
    });
}

TEST(ExampleTest, SawtoothsRiseOverTheirPeriods)
{
    // A ramp of 1 В/с restarted where the 1 Гц sine crosses zero upward, and a free rising
    // sawtooth of 2 Гц: both are the fractional part of their periods' count, the ramp's
    // restart falling one step after each whole second.
    ForEachRow(RunExample("sawtooth.tmv"), 4, 199, [](const std::vector<double>& row) {
        const double t = row[0];
        EXPECT_NEAR(row[1], t - std::floor(t), 1e-4);
        EXPECT_EQ(row[2], row[1]);
        EXPECT_NEAR(row[3], 2 * t - std::floor(2 * t), 1e-4);
    });
}

TEST(ExampleTest, LoadedMotorSettlesBelowItsNoLoadSpeed)
{
    // 220 V behind 1e-4 Ohm into the permanent-magnet motor (K = 218.65/157 V s/rad, 1.35 Ohm)
    // under Mc = 1 N m: i = Mc/K, w = (220 - (1.35 + 1e-4) i)/K = 157.273266 rad/s. The start
    // rings out at 105 1/s, so from 0.2 s on every row is settled.
    const double k = 218.65 / 157.0;
    const double i = 1.0 / k;
    const double w = (220.0 - 1.3501 * i) / k;
    const TRun run = RunExample("dc_motor.tmv");
    ForEachRow(run, 3, 99, [&](const std::vector<double>& row) {
        if (row[0] < 0.2)
            return;
        EXPECT_NEAR(row[1], 220.0 - 1e-4 * i, 1e-4);
        EXPECT_NEAR(row[2], w, 1e-4);
    });
    EXPECT_NEAR(run.Rows.back()[2], 157.273266, 5e-5);
}

TEST(ExampleTest, InductionMotorSettlesAtTheSlipOfItsLoad)
{
    // Three sine sources of 220 V, 50 Hz at 0, -120 and 120 degrees behind 0.01 Ohm into the
    // default motor under 0.5 N m: the equivalent circuit per phase (Zs 1.01 + jw 2.5 mH,
    // Zm jw 1.5 mH, Zr 20/s + jw 4.5 mH) slips by 0.320525.
    const TRun run = RunExample("induction_motor.tmv");
    ASSERT_EQ(run.Status, 0) << run.Output;
    ASSERT_GE(run.Rows.size(), 300u);
    const std::vector<double>& last = run.Rows.back();
    // Points every 1 ms while the model time is below T; the step itself gives 213.3079.
    EXPECT_NEAR(last[0], 0.299, 1e-9);
    EXPECT_NEAR(last.back(), 213.4635, 213.4635 * 1.5e-3);
}

TEST(ExampleTest, HalfWaveRectifierPassesTheForwardHalfWaves)
{
    // 10 V, 50 Hz behind 0.01 Ohm through a model-0 diode, the current sensor (0.01 Ohm) and
    // 9.99 Ohm, read every step: the sensor's current is the load's voltage over 9.99 Ohm.
    // ngspice with the diode's piecewise law: i(2 ms) 0.5013058 A, peak i(5 ms) 0.9112627 A,
    // over 20-40 ms a mean of 0.277016 A and an RMS of 0.444978 A; reversed it blocks.
    const TRun run = RunExample("half_wave_rectifier.tmv");
    double sum = 0.0, squares = 0.0;
    int count = 0;
    // Time, the anode's, cathode's and load's potentials, the graph's input.
    ForEachRow(run, 5, 4000, [&](const std::vector<double>& row) {
        const double t = row[0], i = row[4];
        EXPECT_NEAR(i, row[3] / 9.99, 1e-4);
        const double phase = std::fmod(t, 0.02);
        if (phase > 0.0105 && phase < 0.0195) {
            EXPECT_NEAR(i, 0.0, 1e-4);
        }
        if (t >= 0.02 - 1e-9 && t < 0.04 - 1e-9) {
            sum += i;
            squares += i * i;
            ++count;
        }
    });
    auto at = [&](double t) { return run.Rows.at(static_cast<std::size_t>(std::lround(t / 1e-5)))[4]; };
    EXPECT_NEAR(at(0.002), 0.5013058, 1e-4);
    EXPECT_NEAR(at(0.005), 0.9112627, 1e-4);
    EXPECT_NEAR(at(0.015), 0.0, 1e-4);
    ASSERT_EQ(count, 2000);
    EXPECT_NEAR(sum / count, 0.277016, 1e-4);
    EXPECT_NEAR(std::sqrt(squares / count), 0.444978, 1e-4);
}

TEST(ExampleTest, SelsynReceiverFollowsTheTransmitter)
{
    // The transmitter held at 0.5 rad, the receiver (Jd 1e-3) under 0.002 N m and viscous
    // friction: it settles where the pair's synchronising torque, from the phasors of the
    // coupled windings, carries the load, 0.060343 rad behind.
    const TRun run = RunExample("selsyn_pair.tmv");
    ASSERT_EQ(run.Status, 0) << run.Output;
    ASSERT_GE(run.Rows.size(), 300u);
    EXPECT_NEAR(run.Rows.back().back(), 0.43966, 0.002);
}

TEST(ExampleTest, AFileThatIsNoSchemeEndsWithTheMessage)
{
    const TRun run = RunExample("../README.md");
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Output.find("Это не есть файл-схема для данной программы"), std::string::npos) << run.Output;
}

// Schemes a user may draw that cannot run as drawn, and schemes whose parts a run once left
// floating: each ends by itself, with a table, or with status 3 and a message that says when
// and where.
struct TStallCase {
    // Under the test fixtures: "runs" for those that run, "refusals" for those Start refuses.
    const char* Folder;
    const char* File;
    int Status;
    // What the last line printed holds; for a run that completes, nothing is printed.
    const char* Said;
};

const TStallCase StallCases[] = {
    {"runs", "thy_sample_type.tmv", 0, ""},
    {"runs", "stray_wire_rectifier.tmv", 0, ""},
    {"runs", "transformer_isolated.tmv", 0, ""},
    {"runs", "ln_of_2_plus_sine.tmv", 0, ""},
    {"runs", "isrc_open.tmv", 3, "при t = 0: решение уравнений не сошлось за 500 итераций; наибольшая невязка 1 — узел 0."},
    {"runs", "loop_two_sums.tmv", 3, "не сошлось за 500 итераций; наибольшая невязка -1 — Сумматор (элемент 1)."},
    {"runs", "tf_unstable.tmv", 3, "состояние динамических блоков не является конечным числом"},
    {"runs", "const_gain_4E8.tmv", 3, "не сошлось за 500 итераций; наибольшая невязка -1200000000 — Пропорциональное звено (элемент 1)."},
    {"runs", "exp30_hang.tmv", 3, "не сошлось за 500 итераций; наибольшая невязка -10686474581524.5 — exp (элемент 1)."},
    {"runs", "rl_1MV.tmv", 0, ""},
    {"refusals", "divider_R_zero.tmv", 3, "Резистор (элемент 1): параметр R должен быть конечным числом, не равным нулю."},
    {"refusals", "pm_jd_negative.tmv", 3, "(элемент 1): параметр Jd должен быть конечным числом больше нуля."},
    {"refusals", "divider_h_1e-320.tmv", 3, "Слишком много шагов моделирования"},
    // A step into 1/(0.001 s + 1) at h = 2.5 ms: the explicit step of the pole at -1000
    // grows by |1 - 2.5| per step, and 2τ is the largest h that does not grow.
    {"refusals", "tf_lag_step_above_2tau.tmv", 3,
     "Передаточная функция (элемент 1): шаг интегрирования h = 0.0025 с больше предела устойчивости явного шага "
     "этого звена, и его решение расходится; наибольший допустимый шаг 0.002 с."},
};

class StallTest : public ::testing::TestWithParam<TStallCase> {};

TEST_P(StallTest, EndsByItselfWithATableOrAMessage)
{
    const TStallCase& c = GetParam();
    const TRun run = RunScheme(std::string(ZEM_FIXTURES) + "/" + c.Folder, c.File);
    EXPECT_EQ(run.Status, c.Status) << run.Output;
    EXPECT_NE(run.Output.find(c.Said), std::string::npos) << run.Output;
    if (c.Status == 0) {
        ASSERT_GT(run.Rows.size(), 1u);
        for (const std::vector<double>& row : run.Rows)
            for (double v : row)
                ASSERT_TRUE(std::isfinite(v));
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, StallTest, ::testing::ValuesIn(StallCases), [](const auto& info) {
    std::string name = info.param.File;
    name = name.substr(0, name.find('.'));
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
});

// 1 MV behind 0.01 Ω into 6.4 mH and 1.35 Ω: the first method cannot bring the residual of
// a megavolt node below TNC = 1e-9, the second try can. Each row is the backward Euler
// recurrence i(n) = (i(n-1)·L/h + E)/(L/h + R), its step the row's time over h plus one.
TEST(StallTest, AMegavoltRlCircuitFollowsItsBackwardEulerRecurrence)
{
    const TRun run = RunScheme(std::string(ZEM_FIXTURES) + "/runs", "rl_1MV.tmv");
    ASSERT_EQ(run.Status, 0) << run.Output;
    const double e = 1e6, l = 0.0064, r = 1.35 + 0.01, h = 1e-5;
    double i = 0.0;
    long step = 0;
    for (const std::vector<double>& row : run.Rows) {
        ASSERT_EQ(row.size(), 3u);
        for (const long last = std::lround(row[0] / h) + 1; step < last; ++step)
            i = (i * l / h + e) / (l / h + r);
        EXPECT_NEAR(row[1], e - 0.01 * i, 1e-4) << row[0];
        EXPECT_NEAR(row[2], 1.35 * i, 1e-4) << row[0];
    }
    EXPECT_EQ(run.Rows.size(), 100u);
}

// The rectifier's example with a wire that touches nothing, numbered last: the wire's net
// takes the reference, the rectifier its own, and the current is the example's.
TEST(StallTest, AStrayWireLeavesTheRectifiersCurrentAsInTheExample)
{
    const TRun stray = RunScheme(std::string(ZEM_FIXTURES) + "/runs", "stray_wire_rectifier.tmv");
    const TRun example = RunExample("half_wave_rectifier.tmv");
    ASSERT_EQ(stray.Status, 0) << stray.Output;
    ASSERT_EQ(stray.Rows.size(), example.Rows.size());
    double peak = 0.0;
    for (std::size_t i = 0; i < stray.Rows.size(); ++i) {
        // The stray run has the rectifier's common net as one more column, reading 0.
        ASSERT_EQ(stray.Rows[i].size(), example.Rows[i].size() + 1);
        EXPECT_EQ(stray.Rows[i][4], 0.0);
        EXPECT_EQ(stray.Rows[i].back(), example.Rows[i].back());
        peak = std::max(peak, stray.Rows[i].back());
    }
    EXPECT_EQ(peak, 0.9113);
}

// 10 V through 10 Ω and an electronic switch whose control is 5 V at 50 Hz, every step of
// 10 µs recorded: the switch conducts at every step whose control voltage is at least 2 V,
// which the closed form 5 sin(100πt) ≥ 2 puts at steps 131–869, 2131–2869 and 4131–4869.
TEST(ExampleTest, ASwitchConductsAtEveryStepItsControlReachesTheThreshold)
{
    const TRun run = RunScheme(std::string(ZEM_FIXTURES) + "/runs", "switch_threshold.tmv");
    ASSERT_EQ(run.Status, 0) << run.Output;
    std::vector<int> changes;
    bool on = false;
    for (std::size_t i = 0; i < run.Rows.size(); ++i)
        if (!run.Rows[i].empty() && (run.Rows[i][2] < 5.0) != on) {
            on = !on;
            changes.push_back(static_cast<int>(i));
        }
    EXPECT_EQ(changes, (std::vector<int>{131, 870, 2131, 2870, 4131, 4870}));
}

// The scheme file of the fixture with its step h replaced, in the test's temporary folder.
std::string WithStep(const std::string& fixture, const std::string& from, const std::string& to)
{
    std::string text;
    EXPECT_TRUE(ReadFileBytes(std::string(ZEM_FIXTURES) + "/runs/" + fixture, text));
    const std::size_t at = text.find("\nh=" + from + "\r\n");
    EXPECT_NE(at, std::string::npos);
    text.replace(at + 3, from.size(), to);
    const std::string path = ::testing::TempDir() + "h_" + to + "_" + std::to_string(getpid()) + "_" + fixture;
    EXPECT_TRUE(WriteFileAtomic(path, text));
    return path;
}

// An integrator of an operational amplifier (K 1e5, Rin 1 MΩ, Rout 100 Ω) with 10 kΩ in and
// 1 µF back, fed by 1 V at 100 Гц: the output is -(1 - cos ωt)/(RCω) to the amplifier's
// 1e-4 and the capacitor step's h·ω·max|v| = 1e-3 V. The table holds the source's net, the
// inverting input and the output.
TEST(LoopTest, OperationalAmplifierIntegratesToTheEnd)
{
    const double w = 628.318530717959;
    const TRun run = RunScheme(std::string(ZEM_FIXTURES) + "/runs", "opamp_integrator.tmv");
    ForEachRow(run, 4, 199, [w](const std::vector<double>& row) {
        const double t = row[0];
        EXPECT_NEAR(row[1], std::sin(w * t), 1e-4);
        EXPECT_NEAR(row[2], 0.0, 1e-4);
        EXPECT_NEAR(row[3], -(1.0 - std::cos(w * t)) / (1e4 * 1e-6 * w), 1e-3);
    });
    EXPECT_NEAR(run.Rows.back()[0], 0.0199, 2e-5);
}

// exp of a step from 1 to 0 at 5 ms into a relay with thresholds 2 and 0.5: the input falls
// from e to 1, above the lower threshold, and the relay stays on although the step's first
// iterate of exp is 0. Table: the sum, exp, the relay, then the receivers' inputs.
TEST(LoopTest, HysteresisRelayIsNotSwitchedByNewtonsIterates)
{
    const TRun run = RunScheme(std::string(ZEM_FIXTURES) + "/runs", "hysteresis_switched_by_newton_iterate.tmv");
    ForEachRow(run, 6, 10, [](const std::vector<double>& row) {
        EXPECT_NEAR(row[2], row[0] < 0.0055 ? std::exp(1.0) : 1.0, 1e-4);
        EXPECT_EQ(row[3], 1.0);
        EXPECT_EQ(row[4], 1.0);
    });
}

// A thyristor fired at 60° by 2 ms gate pulses and a freewheeling diode feed a permanent-
// magnet motor (K 210/157 V·s/rad, 2 Ω, 20 mH, 0.02 kg·m², 2 N·m) from 311 V at 50 Гц: the
// current stops before each firing, and while both block the motor's terminal rests at its
// back EMF. ngspice 39 (the two parts as their piecewise-linear laws, the thyristor's latch
// as its firing window, the motor as its armature's RL with an EMF of K·ω and the rotor as a
// capacitor of Jd charged by K·i − Mc; gear, steps of 0.5 µs) at 0.291, 0.391 and 0.491 s
// gives 186.7431, 202.5887 and 213.0536 V. The table: the anode, the cathode's, the gate's
// and the motor's nets, then the speed and the current.
TEST(LoopTest, ThyristorDriveRestsAtTheBackEmfWhileBothBlock)
{
    const double spice[] = {186.7431, 202.5887, 213.0536};
    for (const std::string& h : {std::string("1E-5"), std::string("5E-6")}) {
        SCOPED_TRACE(h);
        const TRun run = RunSchemeFile(WithStep("thyristor_dc_drive.tmv", "1E-5", h), "drive_" + h);
        ASSERT_EQ(run.Status, 0) << run.Output;
        for (int k = 0; k < 3; ++k) {
            const double t = 0.291 + 0.1 * k;
            const auto row = std::find_if(run.Rows.begin(), run.Rows.end(),
                                          [t](const std::vector<double>& r) { return !r.empty() && r[0] >= t - 1e-7; });
            ASSERT_NE(row, run.Rows.end());
            ASSERT_EQ(row->size(), 7u);
            SCOPED_TRACE((*row)[0]);
            EXPECT_NEAR((*row)[6], 0.0, 2e-3);
            // Within 0.1 %: the step's error, where the armature once swung by 85 %.
            EXPECT_NEAR((*row)[4], spice[k], spice[k] * 1e-3);
        }
    }
}

// 64-bit FNV-1a of the bytes: a short, fixed fingerprint of a file.
std::uint64_t Fingerprint(const std::string& bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

struct TResultPrint {
    const char* Name;
    std::size_t TableSize;
    std::uint64_t Table;
    std::size_t GraphSize;
    std::uint64_t Graph;
};

// Recorded from the writer that kept every point in memory and wrote both files at the end;
// the files written while the run records must be the same bytes. "long_rectifier" is the
// rectifier run for 0.5 s: 3 MB of table and 400 KB of graph, written out in many pieces.
const TResultPrint ResultPrints[] = {
    {"divider.tmv", 390, 0xb6db0666861016caULL, 52, 0x2d88fe4f56e668feULL},
    {"rc_charge.tmv", 1950, 0x13edaef5025f4f3eULL, 212, 0xb1bf82596114df58ULL},
    {"step_transfer_function.tmv", 3900, 0x2645b4d3ff0c3830ULL, 812, 0x8058650de66f0bf2ULL},
    {"sine_integrator.tmv", 10000, 0x97a56475cbd3a846ULL, 2412, 0xe51ab1bed6f1cbf1ULL},
    {"hysteresis.tmv", 10000, 0x71c9bb5a4455e569ULL, 2412, 0xbb5edf008f1a32afULL},
    {"sawtooth.tmv", 10000, 0xe53bef07a32899caULL, 2412, 0xba79a43efd0c4c2bULL},
    {"half_wave_rectifier.tmv", 244000, 0xa3fd648e72350d82ULL, 32012, 0x828d94b4f1a8550bULL},
    {"long_rectifier", 3050000, 0xf569d9680ad9ec10ULL, 400012, 0xde7113eeec7a1d60ULL},
};

// The rectifier example with its duration made 0.5 s; the scheme file's path.
std::string LongRectifier()
{
    std::string text;
    EXPECT_TRUE(ReadFileBytes(std::string(ZEM_EXAMPLES) + "/half_wave_rectifier.tmv", text));
    const std::size_t at = text.find("\nT=0.04\r\n");
    EXPECT_NE(at, std::string::npos);
    text.replace(at, 10, "\nT=0.5\r\n");
    const std::string path = ::testing::TempDir() + "long_rectifier_" + std::to_string(getpid()) + ".tmv";
    EXPECT_TRUE(WriteFileAtomic(path, text));
    return path;
}

TEST(ExampleTest, ResultFilesAreTheBytesOfTheWholeFileWriter)
{
    for (const TResultPrint& p : ResultPrints) {
        SCOPED_TRACE(p.Name);
        const std::string name = p.Name;
        const bool example = name.ends_with(".tmv");
        const TRun run = example ? RunExample(name) : RunSchemeFile(LongRectifier(), name);
        ASSERT_EQ(run.Status, 0) << run.Output;
        std::string table, graph;
        ASSERT_TRUE(ReadFileBytes(RunFolder(name) + "/graf.dat", table));
        ASSERT_TRUE(ReadFileBytes(RunFolder(name) + "/graf.grp", graph));
        EXPECT_EQ(table.size(), p.TableSize);
        EXPECT_EQ(Fingerprint(table), p.Table);
        EXPECT_EQ(graph.size(), p.GraphSize);
        EXPECT_EQ(Fingerprint(graph), p.Graph);
    }
}

// Beyond the file size limit the test tool is not killed by the signal: the run fails with
// the message, and the folder holds no part of the result files.
TEST(ExampleTest, ResultFilesBeyondTheSizeLimitFailTheRun)
{
    // 64 blocks of 512 bytes: "debug.txt" fits, the rectifier's 244 KB of table do not.
    const TRun run =
        RunSchemeFile(std::string(ZEM_EXAMPLES) + "/half_wave_rectifier.tmv", "size_limit", "ulimit -f 64");
    EXPECT_EQ(run.Status, 3) << run.Output;
    EXPECT_NE(run.Output.find("failed: Результаты моделирования не записаны: нельзя записать файл \"graf.dat\": "
                              "файл превысил допустимый размер."),
              std::string::npos)
        << run.Output;
    EXPECT_FALSE(std::filesystem::exists(RunFolder("size_limit") + "/graf.dat"));
    EXPECT_FALSE(std::filesystem::exists(RunFolder("size_limit") + "/graf.grp"));
}

} // namespace
