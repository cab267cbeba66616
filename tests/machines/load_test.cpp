/*
 * Unit tests for the shared machine-load code, run against a minimal element that carries only the
 * output selector and the load rows. TLoadMachine builds that element from either the DC row table
 * or the rotor row table, and LoadTest creates it in a scheme while a recording message service is
 * installed. The tests check several things: the torque each load model returns for a given speed,
 * time, step and nominal speed; the elastic angle; the viscous law; unit conversions; output
 * choice tables; the once-per-time update gate; the row tables; saving and reloading; the start
 * checks; and the DC armature companion stepped by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "framework/TBaseElement.h"
#include "framework/TElementKinds.h"
#include "framework/TFormData.h"
#include "framework/TScheme.h"
#include "machines/MachineLoad.h"
#include "machines/TDcArmature.h"
#include "platform/RecordingMessages.h"
#include "platform/TStringList.h"

namespace {

// A machine of either list with nothing but the load rows and vv, for the shared code alone.
constexpr TLoadRowTexts DcTexts{TorqueUnits, RadianFrequencyUnits, RadianUnits, TwoBlankUnits,
                                ElasticityUnits, ShortElasticCaption, false};
// Differs from DcTexts only in the elastic row's caption and the final flag.
constexpr TLoadRowTexts RotorTexts{TorqueUnits, RadianFrequencyUnits, RadianUnits, TwoBlankUnits,
                                   ElasticityUnits, LongElasticCaption, true};
// An extra row appended after the load rows with a default of 5; the reload test relies on that
// default because the row is not among those written to the file.
constexpr std::array<TParamDef, 1> OwnRow{{{"Свой", "Own", OneBlankUnits, 5.0, 0, 1}}};
constexpr auto DcRows = LoadParamDefs(DcTexts);
// The rotor table holds ten rows against the DC table's eight: a Wnom row sits at index 5 and Own
// is last.
constexpr auto RotorRows = LoadParamDefs(RotorTexts, OwnRow);

// A null-terminated reference list whose single row vv picks which output the element reports from
// MotorOutputChoices.
const TParamDef Reference[] = {
    {"Выходная величина", "vv", MotorOutputChoices, 0.0, 0, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

// Dc selects the row table and the model-name list, so one template stands in for both machine
// families.
template <bool Dc>
class TLoadMachine : public TBaseElement {
public:
    explicit TLoadMachine(TScheme& scheme) : TBaseElement(scheme)
    {
        RefParamDefs = Reference;
        ModelParamDefs = Dc ? DcRows.data() : RotorRows.data();
        ModelNames = Dc ? DcMotorModelNames : MachineModelNames;
    }
    // Saving asks this for each extra parameter, and WritesLoadRow decides it, so load rows are
    // written even when the current model's page hides them.
    bool WritesExtraParam(int i) const override { return WritesLoadRow(*this, i); }
};

// Both kinds share this form, so the element kinds differ only in their factory and in the table
// chosen by the template argument.
const TFormData LoadForm{.Parent = &BaseElementForm, .ObjectName = "LoadMachine"};
const TElementKind DcKind{"TDcLoad", "LoadMachine", &NewElement<TLoadMachine<true>>, &LoadForm};
const TElementKind RotorKind{"TRotorLoad", "LoadMachine", &NewElement<TLoadMachine<false>>, &LoadForm};

class LoadTest : public ::testing::Test {
protected:
    // Model is written straight into ModelType, so tests can also pick a number outside the model
    // list.
    TBaseElement* Make(bool dc, int model)
    {
        TBaseElement* e = CreateElement(Scheme, dc ? DcKind : RotorKind);
        e->ModelType = model;
        return e;
    }
    // FindParam must find the name; an unknown name would dereference whatever FindParam returns
    // for a miss.
    void Set(TBaseElement* e, const char* name, double v) { e->FindParam(name)->Value = v; }

    // Members are constructed in declaration order: the recorder, then the scope that installs it,
    // then the scheme. Every element is therefore created while recording is on, and the scheme is
    // destroyed before the scope ends.
    TRecordingMessageService Messages;
    TScopedMessageService MessageScope{Messages};
    TScheme Scheme;
};

// Stored is the torque the caller already holds, which is returned when the rules leave that model
// alone. Point carries speed ω′, time, step and nominal speed in that order.
struct TTorqueCase {
    const char* Name;
    const TLoadRules* Rules;
    int Model;
    std::vector<std::pair<const char*, double>> Values;
    TLoadPoint Point;
    double Stored;
    double Expected;
};

// Hand computations: 2·sin(10·0.1 + 1.07) = 1.755928; the viscous term 2·sign(ω′)·|−78.5/157|^LLL;
// sums of Mc 1 and Ms 0.5 at ω′ > 0, plus t = 0.2 in the DC list.
const TTorqueCase TorqueCases[] = {
    {"Harmonic", &DcMotorLoad, 1, {{"Mg", 2.0}}, {0.0, 0.1, 1e-5, 157.0}, 0.0, 1.7559281},
    {"HarmonicOfRotor", &RotorAngleLoad, 1, {{"Mg", 2.0}}, {0.0, 0.1, 1e-5, 0.0}, 0.0, 1.7559281},
    {"DryAtRest", &DcMotorLoad, 2, {{"Ms", 3.0}}, {0.0, 0.1, 1e-5, 157.0}, 0.0, 0.0},
    {"DryForwards", &DcMotorLoad, 2, {{"Ms", 3.0}}, {1e-9, 0.1, 1e-5, 157.0}, 0.0, 3.0},
    {"DryBackwards", &MechanicalLoad, 2, {{"Ms", 3.0}}, {-1e-9, 0.1, 1e-5, 157.0}, 0.0, -3.0},
    {"ViscousLinear", &DcMotorLoad, 3, {{"Mv", 2.0}, {"LLL", 1.0}}, {-78.5, 0.1, 1e-5, 157.0}, 0.0, -1.0},
    {"ViscousHalfPower", &DcMotorLoad, 3, {{"Mv", 2.0}, {"LLL", 1.5}}, {-78.5, 0.1, 1e-5, 157.0}, 0.0, -0.70710678},
    {"ViscousSquare", &DcMotorLoad, 3, {{"Mv", 2.0}, {"LLL", 2.0}}, {-78.5, 0.1, 1e-5, 157.0}, 0.0, -0.5},
    {"ViscousByWnom", &MechanicalLoad, 3, {{"Mv", 2.0}, {"LLL", 2.0}, {"Wnom", 157.0}}, {-78.5, 0.1, 1e-5, 1.0},
     0.0, -0.5},
    {"ViscousAtRestNegativePower", &DcMotorLoad, 3, {{"Mv", 2.0}, {"LLL", -1.0}}, {0.0, 0.1, 1e-5, 157.0}, 0.0,
     0.0},
    {"RisingIsTheTime", &DcMotorLoad, 5, {{"Mc", 7.0}, {"Mg", 3.0}}, {4.0, 0.5, 1e-5, 157.0}, 0.0, 0.5},
    {"SumOfDcMotor", &DcMotorLoad, 6, {{"Mc", 1.0}, {"Ms", 0.5}}, {10.0, 0.2, 1e-5, 157.0}, 0.0, 1.7},
    {"SumOfMechanical", &MechanicalLoad, 5, {{"Mc", 1.0}, {"Ms", 0.5}}, {10.0, 0.2, 1e-5, 157.0}, 0.0, 1.5},
    {"SumOfRotor", &RotorAngleLoad, 5, {{"Mc", 1.0}, {"Ms", 0.5}}, {10.0, 0.2, 1e-5, 157.0}, 0.0, 1.5},
    {"ConstantRereadByDcMotor", &DcMotorLoad, 0, {{"Mc", 2.5}}, {10.0, 0.2, 1e-5, 157.0}, 9.0, 2.5},
    {"ConstantKeptByOthers", &MechanicalLoad, 0, {{"Mc", 2.5}}, {10.0, 0.2, 1e-5, 157.0}, 9.0, 9.0},
    {"ModelOutsideTheListKeeps", &RotorAngleLoad, 6, {{"Mc", 2.5}}, {10.0, 0.2, 1e-5, 157.0}, 9.0, 9.0},
};

// Runs each TorqueCases row as its own named test.
class TorqueTest : public LoadTest, public ::testing::WithParamInterface<TTorqueCase> {};

// Harmonic gives 2·sin(10·0.1 + 1.07) from the default W 10 and Rad 1.07. Viscous at −78.5 with
// Wnom 157 gives −2·0.5^LLL, so −1, −0.7071 and −0.5. In ViscousByWnom the point's nominal speed
// is 1 but the Wnom row holds 157, and the result still equals −0.5, so that list reads the row.
TEST_P(TorqueTest, ModelGivesTheHandComputedTorque)
{
    const TTorqueCase& c = GetParam();
    // The rules' DcList flag picks which kind to build, so every case gets the row table its rules
    // expect.
    TBaseElement* e = Make(c.Rules->DcList, c.Model);
    for (const auto& [name, value] : c.Values)
        Set(e, name, value);
    double angle = 0.0;
    // Unhandled cases show the pass-through: a constant model under MechanicalLoad and model 6
    // under RotorAngleLoad both return Stored 9, whereas DcMotorLoad rereads Mc as 2.5.
    EXPECT_NEAR(LoadTorqueOf(*e, *c.Rules, c.Stored, c.Point, angle), c.Expected, 1e-7);
    EXPECT_EQ(Messages.Count(), 0);
}

// The case's Name becomes the test name, so each name must be a valid, unique identifier.
INSTANTIATE_TEST_SUITE_P(Models, TorqueTest, ::testing::ValuesIn(TorqueCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The elastic angle: the DC machines integrate ω′·dt after their first update (which sees ω′ 0);
// the rotor machines use the angle their own update keeps, unchanged.
TEST_F(LoadTest, ElasticTorqueIntegratesTheSpeedOrTakesTheRotorAngle)
{
    // Both DC-list rule sets integrate the angle themselves.
    for (const TLoadRules* rules : {&DcMotorLoad, &MechanicalLoad}) {
        TBaseElement* e = Make(rules->DcList, 4);
        Set(e, "Mu", 1.0);
        double angle = 0.0;
        // The first update sees ω′ 0, so the angle stays 0 and the torque Mu·0 is 0.
        EXPECT_EQ(LoadTorqueOf(*e, *rules, 0.0, {0.0, 1e-3, 1e-3, 157.0}, angle), 0.0);
        // The angle gains ω′·h = 10·1e-3 = 0.01, and with Mu 1 the torque is 0.01.
        EXPECT_NEAR(LoadTorqueOf(*e, *rules, 0.0, {10.0, 2e-3, 1e-3, 157.0}, angle), 0.01, 1e-15);
        EXPECT_NEAR(angle, 0.01, 1e-15);
    }
    // The rotor rules read the angle passed in: Mu 2 times θ 0.25 gives 0.5, and θ is left
    // untouched.
    TBaseElement* rotor = Make(false, 4);
    Set(rotor, "Mu", 2.0);
    double theta = 0.25;
    EXPECT_EQ(LoadTorqueOf(*rotor, RotorAngleLoad, 0.0, {10.0, 2e-3, 1e-3, 0.0}, theta), 0.5);
    EXPECT_EQ(theta, 0.25);
}

// The viscous torque is odd in the speed for any power, and defined where the plain power is not.
TEST(ViscousTorque, OddInTheSpeed)
{
    // Powers below, at and above 1, and speeds below, at and above the nominal 157.
    for (double lll : {0.5, 1.0, 1.5, 2.0, 3.0})
        for (double w : {1.0, 78.5, 300.0}) {
            const double forwards = ViscousTorque(2.0, w, 157.0, lll);
            EXPECT_NEAR(forwards, 2.0 * std::pow(w / 157.0, lll), 1e-12);
            // Exact equality: the negative speed must produce the bit-for-bit negation, not just a
            // nearby value.
            EXPECT_EQ(ViscousTorque(2.0, -w, 157.0, lll), -forwards);
        }
}

TEST(MachineOutputs, ConversionsUseTheirOwnTurn)
{
    // One turn is 6.28318 here, not 2π, so 6.28318 rad/s reads exactly 60 rpm and 1 rev/s.
    EXPECT_NEAR(RevolutionsPerMinute(6.28318), 60.0, 1e-13);
    EXPECT_NEAR(RevolutionsPerSecond(6.28318), 1.0, 1e-15);
    // Both points fit 157·n/1500: 1500 gives 157 and 3800 gives 397.7333.
    EXPECT_EQ(NominalSpeedOf(1500.0), 157.0);
    EXPECT_NEAR(NominalSpeedOf(3800.0), 397.7333333333, 1e-9);
    // The four quantities hold distinct values (ω 6.28318, then 3, 1, 2), so each expected row
    // reveals which field it reads. Motor rows 3–5 take the last three fields in order; the
    // variant list puts them first as 1, 3, 2 and then the three speed rows.
    const TMachineQuantities q{6.28318, 3.0, 1.0, 2.0};
    const double motorRows[] = {6.28318, 60.0, 1.0, 3.0, 1.0, 2.0};
    const double varRows[] = {1.0, 3.0, 2.0, 6.28318, 60.0, 1.0};
    for (int row = 0; row < 6; ++row) {
        EXPECT_NEAR(QuantityOf(MotorOutputRows[row], q), motorRows[row], 1e-13) << row;
        EXPECT_NEAR(QuantityOf(VarMotorOutputRows[row], q), varRows[row], 1e-13) << row;
    }
}

// The induction machines and the selsyn receiver begin their choices with the motor's six.
TEST(MachineOutputs, ChoiceTablesBeginWithTheMotorsSix)
{
    // The rotor-current choices are appended after the motor's six.
    constexpr auto rotor = MotorOutputChoicesWith(std::array<const char*, 3>{"Ток рот.обм.a, А", "Ток рот.обм.b, А",
                                                                            "Ток рот.обм.c, А"});
    // Six motor choices plus three added gives nine.
    ASSERT_EQ(CountUnits(rotor.data()), 9);
    EXPECT_TRUE(IsEnumeration(rotor.data()));
    for (int i = 0; i < 6; ++i)
        EXPECT_STREQ(rotor[static_cast<std::size_t>(i)].Prefix, MotorOutputChoices[i].Prefix) << i;
    EXPECT_STREQ(MotorOutputChoices[0].Prefix, "w,рад/с ");
    EXPECT_STREQ(MotorOutputChoices[3].Prefix, "М вращ.,H м  ");
    EXPECT_STREQ(MotorOutputChoices[4].Prefix, "M сопр.,Н м");
    EXPECT_STREQ(rotor[8].Prefix, "Ток рот.обм.c, А");
    // The null prefix at index 6 ends the motor list.
    EXPECT_EQ(MotorOutputChoices[6].Prefix, nullptr);
}

TEST(UpdateGate, RunsOncePerModelTimeAndNeverAtTheStart)
{
    // No update happens at time 0 or before it.
    EXPECT_FALSE(UpdateDue(0.0, 0.0));
    EXPECT_FALSE(UpdateDue(-1.0, 0.0));
    // An update is due only when the time has moved past the last updated time; the same time
    // twice gives false.
    EXPECT_TRUE(UpdateDue(1e-5, 0.0));
    EXPECT_FALSE(UpdateDue(1e-5, 1e-5));
}

TEST(LoadRows, TablesFollowTheKindsTexts)
{
    // Each mask is a single bit per model page: Mc on 1, the harmonic rows on 2, Ms on 4, the
    // viscous rows on 8 and Mu on 16.
    const char* dcNames[] = {"Mc", "Mg", "W", "Rad", "Ms", "Mv", "LLL", "Mu"};
    const int dcMasks[] = {1, 2, 2, 2, 4, 8, 8, 16};
    // Counting stops at the terminating row, so eight means no stray rows and an intact
    // terminator.
    ASSERT_EQ(CountParamDefs(DcRows.data()), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_STREQ(DcRows[i].Name, dcNames[i]);
        EXPECT_EQ(DcRows[i].ModelMask, dcMasks[i]);
        EXPECT_EQ(DcRows[i].Units[0].Factor, 1.0);
    }
    EXPECT_STREQ(DcRows[7].Description, "Коэф. упругости");
    EXPECT_STREQ(DcRows[6].Units[0].Prefix, "  ");
    EXPECT_EQ(DcRows[2].Default, 10.0);
    EXPECT_EQ(DcRows[3].Default, 1.07);
    EXPECT_EQ(DcRows[6].Default, 1.0);

    // Wnom sits on the viscous page (mask 8) with a default of 270.
    ASSERT_EQ(CountParamDefs(RotorRows.data()), 10);
    EXPECT_STREQ(RotorRows[5].Name, "Wnom");
    EXPECT_STREQ(RotorRows[5].Description, "Ном. угловая скорость (НУС)");
    EXPECT_STREQ(RotorRows[5].Units[0].Prefix, "рад/с");
    EXPECT_EQ(RotorRows[5].Default, 270.0);
    EXPECT_EQ(RotorRows[5].ModelMask, 8);
    EXPECT_STREQ(RotorRows[8].Description, "Коэффициент упругости");
    EXPECT_STREQ(RotorRows[9].Name, "Own");

    // No row shows on the page of the rising or the sum model.
    for (const TParamDef* row = RotorRows.data(); row->Name; ++row)
        EXPECT_EQ(row->ModelMask & (32 | 64), 0) << row->Name;
    EXPECT_STREQ(RotorModelNames[5], "Модель суммарного момента ");
    EXPECT_STREQ(MachineModelNames[5], "Модель суммарного момента");
    EXPECT_STREQ(DcMotorModelNames[5], "Модель линейнонарастающего момента");
    EXPECT_EQ(DcMotorModelNames[7], nullptr);
    EXPECT_EQ(MachineModelNames[6], nullptr);
}

// Under the sum model the page shows no load row, so saving by the page's rule would lose them
// all; every load row is written whatever AutoCalc and the model type, once each.
TEST_F(LoadTest, EveryLoadRowSurvivesTheFileUnderTheSumModel)
{
    // Both AutoCalc states must write the same set of rows.
    for (bool autoCalc : {true, false}) {
        TBaseElement* e = Make(false, 5);
        e->AutoCalc = autoCalc;
        Set(e, "Mc", 0.3);
        Set(e, "Ms", 0.1);
        Set(e, "Wnom", 120.0);
        TStringList lines;
        e->SaveToStrings(lines);
        std::vector<std::string> names;
        // lines[0] is the header. Each later line yields the text between its first character and
        // the first '=' as a name.
        for (int i = 1; i < lines.Count(); ++i)
            names.push_back(lines[i].substr(1, lines[i].find('=') - 1));
        // vv comes first and the load rows follow in table order; Own is absent, so it is not
        // among the rows written under model 5.
        EXPECT_EQ(names, (std::vector<std::string>{"vv", "Mc", "Mg", "W", "Rad", "Ms", "Wnom", "Mv", "LLL", "Mu"}))
            << autoCalc;
        // The copy starts at model 0, so reading back model 5 proves the file carries it.
        TBaseElement* copy = Make(false, 0);
        copy->LoadFromStrings(std::strchr(lines[0].c_str(), ':'), lines, 0);
        EXPECT_EQ(copy->ModelType, 5);
        EXPECT_EQ(copy->AutoCalc, autoCalc);
        EXPECT_EQ(copy->FindParam("Mc")->Value, 0.3);
        EXPECT_EQ(copy->FindParam("Ms")->Value, 0.1);
        EXPECT_EQ(copy->FindParam("Wnom")->Value, 120.0);
        // Own kept its default of 5 because the file never held it.
        EXPECT_EQ(copy->FindParam("Own")->Value, 5.0);
    }
    EXPECT_EQ(Messages.Count(), 0);
}

TEST_F(LoadTest, StartRefusesWhatTheLoadCannotRunWith)
{
    // Rotor list at model 0 with Wnom 0: only models that use Wnom refuse it.
    TBaseElement* e = Make(false, 0);
    Set(e, "Wnom", 0.0);
    // An empty string means the start may go ahead.
    EXPECT_EQ(CheckLoadBeforeRun(*e, "Машина", MechanicalLoad), "");
    for (int model : {3, 5}) {
        e->ModelType = model;
        EXPECT_EQ(CheckLoadBeforeRun(*e, "Машина", MechanicalLoad),
                  "Машина (элемент 0): параметр Wnom должен быть конечным числом, не равным нулю.");
    }
    // The third argument is the number of choices, so 0–5 pass and both 6 and −1 are refused.
    EXPECT_EQ(CheckOutputRow(*e, "Машина", 6), "");
    e->FindParam("vv")->Gain = 6;
    EXPECT_EQ(CheckOutputRow(*e, "Машина", 6), "Машина (элемент 0): параметр vv: нет выходной величины с номером 6.");
    e->FindParam("vv")->Gain = -1;
    EXPECT_NE(CheckOutputRow(*e, "Машина", 6), "");
    EXPECT_EQ(CheckFiniteParams(*e, "Машина"), "");
    // Only finiteness is checked here, so NaN and infinity are both refused, while zero values
    // pass.
    Set(e, "Mg", NAN);
    EXPECT_EQ(CheckFiniteParams(*e, "Машина"), "Машина (элемент 0): параметр Mg должен быть конечным числом.");
    Set(e, "Mg", INFINITY);
    EXPECT_NE(CheckFiniteParams(*e, "Машина"), "");
    // Both named rows default to zero, so the pair is refused until Ms becomes 1.
    EXPECT_EQ(CheckWinding(*e, "Машина", "Mc", "Ms"), "Машина (элемент 0): параметры Mc и Ms не могут быть оба равны нулю.");
    Set(e, "Ms", 1.0);
    EXPECT_EQ(CheckWinding(*e, "Машина", "Mc", "Ms"), "");
}

// The companion of the DC motor with its reference data (K = (220 − 1.35)/157 V·s/rad,
// 1.35 Ω, 6.4 mH, 3e-5 kg·m², 220 V, h 1e-5), against the backward-Euler steps of the two
// equations worked by hand and its settled speed U/K.
TEST_F(LoadTest, ArmatureCompanionStepsTheMotorFromRest)
{
    // A DC element at model 0 with Mc at its default, used only as the load the armature reads.
    TBaseElement* e = Make(true, 0);
    const double k = (220.0 - 1.35) / 157.0;
    TDcArmature a;
    // With L/h 640, R + L/h is 641.35 and h/J is 1/3. Backward Euler then gives i1·(641.35 + K²/3)
    // = 220, so i1 = 0.342681 and ω1 = K·i1/3 = 0.159081.
    a.ResetArmature(1.35, 0.0064, 3e-5, 0.0);
    const double h = 1e-5;
    // The order per step is: advance the load at the step's time, solve the armature, then accept
    // the step.
    a.AdvanceLoad(*e, DcMotorLoad, h, 157.0);
    a.StepArmature(k, 220.0, h);
    a.AcceptArmature(220.0);
    EXPECT_NEAR(a.Current, 0.34268099, 1e-8);
    EXPECT_NEAR(a.Omega, 0.15908110, 1e-8);
    a.AdvanceLoad(*e, DcMotorLoad, 2 * h, 157.0);
    a.StepArmature(k, 220.0, 2 * h);
    a.AcceptArmature(220.0);
    EXPECT_NEAR(a.Current, 0.68395120, 1e-8);
    EXPECT_NEAR(a.Omega, 0.47658838, 1e-8);
    // The branch carries G·(U + E): the step's own current.
    EXPECT_NEAR(a.ArmatureG * (220.0 + a.ArmatureE), a.Current, 1e-12);
    // Steps through 100000·h = 1 s from rest.
    for (int n = 3; n <= 100000; ++n) {
        a.AdvanceLoad(*e, DcMotorLoad, n * h, 157.0);
        a.StepArmature(k, 220.0, n * h);
        a.AcceptArmature(220.0);
    }
    // With no load the speed settles at U/K = 157.969 and the current decays to zero.
    EXPECT_NEAR(a.Omega, 220.0 / k, 1e-6);
    EXPECT_NEAR(a.Current, 0.0, 1e-9);
}

} // namespace
