#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ElementBlock.h"
#include "CircuitRun.h"
#include "KindForms.h"
#include "circuit/CircuitKinds.h"
#include "circuit/TControlledCurrent.h"
#include "circuit/TControlledVoltage.h"
#include "circuit/TVoltageSummator.h"
#include "circuit/Tamper.h"
#include "circuit/Tamplifier.h"
#include "circuit/Tcable.h"
#include "circuit/Tground.h"
#include "circuit/Toptopair.h"
#include "circuit/Tresistor.h"
#include "circuit/Tvoltagesource.h"
#include "SchemeBuilder.h"
#include "framework/TInfoInput.h"
#include "framework/TInfoOutput.h"
#include "platform/TIniFile.h"
#include "platform/TStringList.h"

namespace {

class KindsTest : public CircuitTest {};

struct TKindFormCase {
    const TElementKind* Kind;
    int Width, Height;
    std::vector<TPlace> Terminals; // in Connectors order
    std::vector<TPlace> Pins;      // inputs, then outputs
};

// Sizes: the right and bottom edges of the picture, the terminals (8 px unless the form
// says otherwise) and the 12 px pins.
const TKindFormCase KindFormCases[] = {
    {&AmplifierKind, 94, 62,
     {{"Uin", 4, 23, 8, 8}, {"GndIn", 4, 47, 8, 8}, {"GndOut", 86, 47, 8, 8}, {"Uout", 86, 23, 8, 8}}, {}},
    {&GroundKind, 42, 33, {{"Connector", 16, 0, 8, 8}}, {}},
    {&CableKind, 54, 16, {{"Connector1", 0, 4, 8, 8}, {"Connector2", 46, 4, 8, 8}}, {}},
    {&OptoPairKind, 100, 69,
     {{"InAnode", 19, 0, 8, 8}, {"OutCatode", 72, 0, 8, 8}, {"InCatode", 19, 61, 8, 8}, {"OutAnode", 72, 61, 8, 8}},
     {}},
    {&VoltageSummatorKind, 30, 45, {{"Plus", 8, 2, 7, 7}, {"Minus", 8, 42, 7, 3}}, {{"InfoOutput1", 19, 17, 11, 12}}},
    {&AmperKind, 34, 52, {{"Connector1", 7, 3, 8, 7}, {"Connector2", 7, 44, 8, 8}}, {{"Output", 22, 21, 12, 12}}},
    {&ControlledVoltageKind, 39, 54, {{"Plus", 19, 0, 8, 8}, {"Minus", 19, 46, 8, 8}}, {{"Input", 0, 20, 12, 12}}},
    {&ControlledCurrentKind, 39, 54, {{"Plus", 19, 0, 8, 8}, {"Minus", 19, 46, 8, 8}}, {{"Input", 0, 20, 12, 12}}},
};

class KindFormTest : public KindsTest, public ::testing::WithParamInterface<TKindFormCase> {};

TEST_P(KindFormTest, ElementHasTheSizeTerminalsAndPinsOfItsForm)
{
    const TKindFormCase& c = GetParam();
    TElementKinds kinds;
    RegisterCircuitKinds(kinds);
    TBaseElement* e = CreateElementByClassName(Scheme, c.Kind->ClassName, kinds);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Name, c.Kind->ComponentName);
    ExpectForm(*e, c.Width, c.Height, c.Terminals, c.Pins);
    ASSERT_NE(e->GetMetafile(), nullptr);
    EXPECT_EQ(Messages.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindFormTest, ::testing::ValuesIn(KindFormCases),
                         [](const auto& info) { return std::string(info.param.Kind->ComponentName); });

TEST_F(KindsTest, RegistriesHoldTheirKindsInCreationOrderWhileTheyLive)
{
    auto* first = Make<TControlledVoltage>(ControlledVoltageKind);
    auto* sensor = Make<TVoltageSummator>(VoltageSummatorKind);
    auto* second = Make<TControlledVoltage>(ControlledVoltageKind);
    auto* current = Make<TControlledCurrent>(ControlledCurrentKind);
    auto* amper = Make<TAmper>(AmperKind);
    EXPECT_EQ(Scheme.ControlledVoltages.Count(), 2);
    EXPECT_EQ(Scheme.ControlledVoltages[0], first);
    EXPECT_EQ(Scheme.ControlledVoltages[1], second);
    EXPECT_EQ(Scheme.VoltageSummators.Count(), 1);
    EXPECT_EQ(Scheme.VoltageSummators[0], sensor);
    EXPECT_EQ(Scheme.ControlledCurrents.Count(), 1);
    EXPECT_EQ(Scheme.ControlledCurrents[0], current);
    ASSERT_EQ(Scheme.Producers.Count(), 1);
    EXPECT_EQ(Scheme.Producers[0], amper);
    Scheme.DestroyElement(first);
    ASSERT_EQ(Scheme.ControlledVoltages.Count(), 1);
    EXPECT_EQ(Scheme.ControlledVoltages[0], second);
    Scheme.Clear();
    EXPECT_TRUE(Scheme.VoltageSummators.Empty());
    EXPECT_TRUE(Scheme.ControlledCurrents.Empty());
    EXPECT_TRUE(Scheme.Producers.Empty());
}

const TParamCase KindParamCases[] = {
    {&AmplifierKind, "Rin", 10000.0, 1, "кОм"},     {&AmplifierKind, "Rout", 100.0, 0, "Ом"},
    {&AmplifierKind, "K", 1.0, 0, nullptr},          {&CableKind, "U", 0.1, 2, "В"},
    {&OptoPairKind, "Ki", 0.01, 0, nullptr},         {&OptoPairKind, "Iобрпост", 2e-6, 0, "мкА"},
    {&ControlledVoltageKind, "Rвн", 0.01, 0, "Ом"}, {&AmperKind, "r", 0.01, 0, "Ом"},
};

class KindParamTest : public KindsTest, public ::testing::WithParamInterface<TParamCase> {};

TEST_P(KindParamTest, ReferenceParameterStartsAtItsDefault)
{
    const TParamCase& c = GetParam();
    TBaseElement* e = CreateElement(Scheme, *c.Kind);
    ExpectDefault(*e, c);
    EXPECT_EQ(e->FindParam(c.Name)->Def->ModelMask, 0);
    EXPECT_EQ(Messages.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindParamTest, ::testing::ValuesIn(KindParamCases), [](const auto& info) {
    return std::string(info.param.Kind->ComponentName) + "_" + std::to_string(info.index);
});

struct TKindDataCase {
    const TElementKind* Kind;
    int ParamCount;
    const char* DataBase;
    bool ModelTypes;
};

// Only the amplifier has model rows and a model type; the ground, the voltage sensor and
// the controlled current source have no parameters, so they open no dialog.
const TKindDataCase KindDataCases[] = {
    {&AmplifierKind, 6, nullptr, true},          {&GroundKind, 0, nullptr, false},
    {&CableKind, 1, nullptr, false},             {&OptoPairKind, 2, "OptoPairs", false},
    {&VoltageSummatorKind, 0, nullptr, false},   {&AmperKind, 1, "Amper", false},
    {&ControlledVoltageKind, 1, nullptr, false}, {&ControlledCurrentKind, 0, nullptr, false},
};

class KindDataTest : public KindsTest, public ::testing::WithParamInterface<TKindDataCase> {};

TEST_P(KindDataTest, KindHasItsParametersDatabaseAndModelTypes)
{
    const TKindDataCase& c = GetParam();
    TBaseElement* e = CreateElement(Scheme, *c.Kind);
    EXPECT_EQ(e->ParamCount, c.ParamCount);
    EXPECT_EQ(e->RefParamDefs == nullptr, c.ParamCount == 0);
    if (c.DataBase)
        EXPECT_STREQ(e->DataBase, c.DataBase);
    else
        EXPECT_EQ(e->DataBase, nullptr);
    EXPECT_EQ(e->ModelNames != nullptr, c.ModelTypes);
    EXPECT_EQ(e->ModelParamDefs != nullptr, c.ModelTypes);
    if (c.ModelTypes) {
        EXPECT_STREQ(e->ModelNames[0], "Идеализированный");
        EXPECT_EQ(e->ModelNames[1], nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindDataTest, ::testing::ValuesIn(KindDataCases),
                         [](const auto& info) { return std::string(info.param.Kind->ComponentName); });

// Every value a kind lets the user enter comes back from its block in the scheme file.
TEST_F(KindsTest, EnteredValuesSurviveTheElementBlock)
{
    struct Case {
        const TElementKind* Kind;
        const char* Name;
        double Value;
        int Gain;
    };
    const Case cases[] = {
        {&CableKind, "U", 0.25, 1},
        {&OptoPairKind, "Ki", 0.5, 0},
        {&OptoPairKind, "Iобрпост", 3e-3, 1},
        {&ControlledVoltageKind, "Rвн", 2500.0, 1},
        {&AmperKind, "r", 0.5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Kind->ComponentName) + " " + c.Name);
        TBaseElement* e = CreateElement(Scheme, *c.Kind);
        e->ManualEntry = true;
        e->TypeMark = "Мой";
        TParameter* p = e->FindParam(c.Name);
        p->Value = c.Value;
        p->Gain = c.Gain;
        auto* copy = Reloaded(*e, *c.Kind);
        EXPECT_EQ(copy->FindParam(c.Name)->Value, c.Value);
        EXPECT_EQ(copy->FindParam(c.Name)->Gain, c.Gain);
        if (e->DataBase) {
            EXPECT_EQ(copy->TypeMark, "Мой");
        }
    }
    EXPECT_EQ(Messages.Count(), 0);
}

TEST_F(KindsTest, OptocouplerTakesItsParametersFromItsDatabaseTypes)
{
    Scheme.DataBaseFolder = Dir;
    {
        TIniFile database(Dir + "/OptoPairs.edb");
        ASSERT_TRUE(database.WriteString("АОД101А", "Ki", "0.015"));
        ASSERT_TRUE(database.WriteString("АОД101А", "Iобрпост", "5e-6,0"));
    }
    auto* opto = Make<TOptoPair>(OptoPairKind);
    opto->LoadTypeFromDatabase("АОД101А");
    EXPECT_EQ(opto->TypeMark, "АОД101А");
    EXPECT_EQ(opto->FindParam("Ki")->Value, 0.015);
    EXPECT_EQ(opto->FindParam("Iобрпост")->Value, 5e-6);
    EXPECT_EQ(Messages.Count(), 0);
}

// Neither the ground mark, the cable nor the optocoupler adds an equation: the divider's
// 7.999973 V (ngspice) stays, the cable's two nets stay apart and carry nothing.
TEST_F(KindsTest, ElementsWithoutEquationsChangeNothing)
{
    auto* source = Make<TVoltageSource>(VoltageSourceKind);
    auto* r1 = Make<TResistor>(ResistorKind);
    auto* r2 = Make<TResistor>(ResistorKind, 2000.0, "R");
    auto* ground = Make<TGround>(GroundKind);
    auto* cable = Make<TCable>(CableKind);
    auto* tail = Make<TResistor>(ResistorKind);
    auto* opto = Make<TOptoPair>(OptoPairKind);
    JoinNet({source->Plus, r1->Connector1, cable->Connector1, opto->InAnode});
    JoinNet({r1->Connector2, r2->Connector1, ground->Connector});
    JoinNet({r2->Connector2, source->Minus, tail->Connector2, opto->InCatode});
    ConnectTerminals(cable->Connector2, tail->Connector1);
    S.T = 1e-4;
    ASSERT_TRUE(Run());
    EXPECT_EQ(ground->Connector->Net, "GND");
    EXPECT_EQ(ground->Connector->GetNodeID(), r2->Connector1->GetNodeID());
    EXPECT_NE(cable->Connector1->GetNodeID(), cable->Connector2->GetNodeID());
    EXPECT_NEAR(r2->Connector1->GetPhi() - source->Minus->GetPhi(), 7.999973, 1e-6);
    // A net that nothing drives stays at 0 to within what Newton leaves at 1 mS.
    EXPECT_NEAR(tail->Connector1->GetPhi() - tail->Connector2->GetPhi(), 0.0, S.TNC * 1000.0);
    for (TBaseElement* e : std::initializer_list<TBaseElement*>{ground, cable, opto})
        EXPECT_EQ(e->GetBranches(), nullptr) << e->Name;
}

struct TCouplingRefusalCase {
    const char* Name;
    const TElementKind* Kind;
    const char* Param;
    const char* Text;
};

const TCouplingRefusalCase CouplingRefusalCases[] = {
    {"ControlledEmf", &ControlledVoltageKind, "Rвн",
     "Управляемая ЭДС (элемент 1): параметр Rвн должен быть конечным числом, не равным нулю."},
    {"CurrentSensor", &AmperKind, "r",
     "Датчик тока (элемент 1): параметр r должен быть конечным числом, не равным нулю."},
};

class CouplingRefusalTest : public KindsTest, public ::testing::WithParamInterface<TCouplingRefusalCase> {};

TEST_P(CouplingRefusalTest, StartRefusesAZeroResistance)
{
    const TCouplingRefusalCase& c = GetParam();
    Make<TResistor>(ResistorKind);
    TBaseElement* e = CreateElement(Scheme, *c.Kind);
    EXPECT_EQ(Scheme.CheckBeforeRun(), "");
    e->FindParam(c.Param)->Value = 0.0;
    EXPECT_EQ(Scheme.CheckBeforeRun(), c.Text);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CouplingRefusalTest, ::testing::ValuesIn(CouplingRefusalCases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
