#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "circuit/TControlledVoltage.h"
#include "circuit/TVoltageSummator.h"
#include "circuit/Tamper.h"
#include "circuit/Tamplifier.h"
#include "circuit/Tresistor.h"
#include "editor/TPalette.h"
#include "editor/TSchemeFile.h"
#include "PaletteKinds.h"
#include "SchemeBuilder.h"
#include "framework/TConnector.h"
#include "framework/TInfoInput.h"
#include "framework/TInfoOutput.h"
#include "framework/TScheme.h"
#include "platform/RecordingMessages.h"
#include "platform/TStringList.h"

namespace {

template <class T>
T* Put(TScheme& scheme, const char* className, int left, int top)
{
    return PutPaletteElement<T>(scheme, className, left, top);
}

struct TEntered {
    double Value;
    int Gain;
    bool operator==(const TEntered&) const = default;
};

std::vector<TEntered> Values(const TBaseElement& e)
{
    std::vector<TEntered> values;
    for (int i = 0; i < e.ParamCount; ++i)
        values.push_back({e.Params[i].Value, e.Params[i].Gain});
    return values;
}

// Every value the new kinds let the user enter, the amplifier's model page with its
// calculation off among them, comes back from a scheme file, and so do the amplifier's
// wires in the order of its terminal fields and the sensor's link to the controlled EMF.
TEST(CouplingSchemeFileTest, EnteredValuesWiresAndLinksComeBack)
{
    TRecordingMessageService messages;
    TScopedMessageService scope(messages);
    TScheme scheme;
    auto* amp = Put<TAmplifier>(scheme, "TAmplifier", 100, 100);
    amp->FindParam("K")->Value = 20.0;
    amp->CalculateModel();
    amp->AutoCalc = false;
    amp->ModelParam("Rin")->Value = 4700.0;
    amp->ModelParam("Rout")->Value = 75.0;
    amp->ModelParam("Rout")->Gain = 0;
    amp->ModelParam("K")->Value = 12.5;
    auto* load = Put<TResistor>(scheme, "TResistor", 300, 300);
    ConnectTerminals(amp->Uout, load->Connector1);
    ConnectTerminals(amp->GndOut, load->Connector2);
    auto* sensor = Put<TVoltageSummator>(scheme, "TVoltageSummator", 500, 100);
    auto* emf = Put<TControlledVoltage>(scheme, "TControlledVoltage", 700, 100);
    emf->FindParam("Rвн")->Value = 2.5;
    LinkPins(sensor->InfoOutput1, emf->Input);
    auto* amper = Put<TAmper>(scheme, "TAmper", 500, 400);
    amper->ManualEntry = true;
    amper->FindParam("r")->Value = 0.05;
    auto* cable = Put<TBaseElement>(scheme, "TCable", 100, 500);
    cable->FindParam("U")->Value = 0.003;
    cable->FindParam("U")->Gain = 1;
    auto* opto = Put<TBaseElement>(scheme, "TOptoPair", 300, 500);
    opto->ManualEntry = true;
    opto->FindParam("Ki")->Value = 0.02;
    opto->FindParam("Iобрпост")->Value = 1e-5;
    Put<TBaseElement>(scheme, "TGround", 700, 500);
    Put<TBaseElement>(scheme, "TControlledCurrent", 700, 300);

    TStringList written;
    SaveSchemeToStrings(scheme, written);
    TScheme copy;
    LoadSchemeFromStrings(copy, written, PaletteKinds());
    EXPECT_EQ(messages.Count(), 0);
    ASSERT_EQ(copy.Elements.Count(), scheme.Elements.Count());
    for (int i = 0; i < scheme.Elements.Count(); ++i) {
        SCOPED_TRACE(scheme.Elements[i]->Name);
        EXPECT_EQ(copy.Elements[i]->Name, scheme.Elements[i]->Name);
        EXPECT_EQ(Values(*copy.Elements[i]), Values(*scheme.Elements[i]));
        EXPECT_EQ(copy.Elements[i]->AutoCalc, scheme.Elements[i]->AutoCalc);
    }
    auto* ampCopy = dynamic_cast<TAmplifier*>(copy.Elements[0]);
    ASSERT_NE(ampCopy, nullptr);
    EXPECT_EQ(ampCopy->ModelParam("K")->Value, 12.5);
    EXPECT_EQ(ampCopy->FindParam("K")->Value, 20.0);
    auto* loadCopy = dynamic_cast<TResistor*>(copy.Elements[1]);
    EXPECT_EQ(ampCopy->Uout->GetNodeID(), loadCopy->Connector1->GetNodeID());
    EXPECT_EQ(ampCopy->GndOut->GetNodeID(), loadCopy->Connector2->GetNodeID());
    EXPECT_FALSE(ampCopy->Uin->IsConnected());
    auto* emfCopy = dynamic_cast<TControlledVoltage*>(copy.Elements[3]);
    ASSERT_NE(emfCopy, nullptr);
    ASSERT_NE(emfCopy->Input->GetSource(), nullptr);
    EXPECT_EQ(emfCopy->Input->GetSource()->GetElement(), copy.Elements[2]);

    TStringList again;
    SaveSchemeToStrings(copy, again);
    EXPECT_EQ(again.Lines, written.Lines);
}

} // namespace
