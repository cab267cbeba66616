#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SchemeBuilder.h"
#include "circuit/Tresistor.h"
#include "editor/TPalette.h"
#include "editor/TSchemeFile.h"
#include "framework/TConnector.h"
#include "framework/TElementKinds.h"
#include "framework/TInfoInput.h"
#include "framework/TInfoOutput.h"
#include "framework/TPlotter.h"
#include "framework/TScheme.h"
#include "machines/Tmechanical.h"
#include "machines/Tmotor.h"
#include "machines/Tnvarmotor.h"
#include "machines/Tvarmotor.h"
#include "platform/RecordingMessages.h"
#include "platform/TStringList.h"

namespace {

template <class T>
T* Put(TScheme& scheme, const TElementKinds& kinds, const char* className, int left, int top)
{
    auto* e = dynamic_cast<T*>(CreateNamedElement(scheme, className, kinds));
    e->SetBounds(left, top, e->Width(), e->Height());
    return e;
}

std::vector<double> Values(const TBaseElement& e)
{
    std::vector<double> values;
    for (int i = 0; i < e.ParamCount; ++i)
        values.push_back(e.Params[i].Value);
    return values;
}

// The four machines with entered values, their terminals wired in the order of their
// fields and a motor's output linked to a receiver, come back from the scheme file.
TEST(MachineSchemeFileTest, MachinesWiresAndLinksComeBack)
{
    TRecordingMessageService messages;
    TScopedMessageService scope(messages);
    TElementKinds kinds;
    RegisterPaletteKinds(kinds);
    TScheme scheme;
    auto* motor = Put<TMotor>(scheme, kinds, "TMotor", 100, 100);
    motor->ManualEntry = true;
    motor->FindParam("Jd")->Value = 2e-4;
    motor->ModelType = 1;
    motor->FindParam("Mg")->Value = 0.4;
    auto* var = Put<TVarMotor>(scheme, kinds, "TVarMotor", 300, 100);
    var->ManualEntry = true;
    var->FindParam("vv")->Gain = 5;
    var->ModelType = 6;
    var->FindParam("Mu")->Value = 0.2;
    auto* nvar = Put<TNVarMotor>(scheme, kinds, "TNVarMotor", 500, 100);
    nvar->ManualEntry = true;
    nvar->FindParam("Knas")->Value = 1.7;
    nvar->CalculateModel();
    auto* mech = Put<TMechanical>(scheme, kinds, "TMechanical", 700, 100);
    mech->ManualEntry = true;
    mech->ModelType = 3;
    mech->FindParam("Wnom")->Value = 300.0;
    mech->FindParam("Mv")->Value = 0.02;
    auto* field = Put<TResistor>(scheme, kinds, "TResistor", 300, 400);
    auto* tacho = Put<TResistor>(scheme, kinds, "TResistor", 700, 400);
    auto* plotter = Put<TPlotter>(scheme, kinds, "TPlotter", 100, 400);
    ConnectTerminals(var->Connector3, field->Connector1);
    ConnectTerminals(var->Connector4, field->Connector2);
    ConnectTerminals(mech->Connector3, tacho->Connector1);
    LinkPins(motor->Output, plotter->Input);

    TStringList written;
    SaveSchemeToStrings(scheme, written);
    TScheme copy;
    LoadSchemeFromStrings(copy, written, kinds);
    EXPECT_EQ(messages.Count(), 0);
    ASSERT_EQ(copy.Elements.Count(), scheme.Elements.Count());
    for (int i = 0; i < scheme.Elements.Count(); ++i) {
        SCOPED_TRACE(scheme.Elements[i]->Name);
        EXPECT_EQ(copy.Elements[i]->Name, scheme.Elements[i]->Name);
        EXPECT_EQ(copy.Elements[i]->ModelType, scheme.Elements[i]->ModelType);
        const std::vector<double> a = Values(*copy.Elements[i]), b = Values(*scheme.Elements[i]);
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t k = 0; k < a.size(); ++k)
            EXPECT_NEAR(a[k], b[k], std::fabs(b[k]) * 1e-14) << k;
    }
    EXPECT_EQ(copy.Elements[1]->FindParam("vv")->Gain, 5);
    auto* varCopy = dynamic_cast<TVarMotor*>(copy.Elements[1]);
    auto* fieldCopy = dynamic_cast<TResistor*>(copy.Elements[4]);
    ASSERT_TRUE(varCopy && fieldCopy);
    EXPECT_EQ(varCopy->Connector3->GetNodeID(), fieldCopy->Connector1->GetNodeID());
    EXPECT_EQ(varCopy->Connector4->GetNodeID(), fieldCopy->Connector2->GetNodeID());
    EXPECT_FALSE(varCopy->Connector1->IsConnected());
    auto* mechCopy = dynamic_cast<TMechanical*>(copy.Elements[3]);
    ASSERT_NE(mechCopy, nullptr);
    EXPECT_TRUE(mechCopy->Connector3->IsConnected());
    EXPECT_FALSE(mechCopy->Connector4->IsConnected());
    auto* plotterCopy = dynamic_cast<TPlotter*>(copy.Elements[6]);
    ASSERT_TRUE(plotterCopy && plotterCopy->Input->GetSource());
    EXPECT_EQ(plotterCopy->Input->GetSource()->GetElement(), copy.Elements[0]);

    TStringList again;
    SaveSchemeToStrings(copy, again);
    EXPECT_EQ(again.Lines, written.Lines);
}

} // namespace
