#include <gtest/gtest.h>

#include "circuit/TControlledVoltage.h"
#include "circuit/TVoltageSummator.h"
#include "circuit/Tamper.h"
#include "circuit/Tamplifier.h"
#include "circuit/Tresistor.h"
#include "PaletteSchemeFile.h"
#include "SchemeBuilder.h"
#include "framework/TConnector.h"
#include "framework/TInfoInput.h"
#include "framework/TInfoOutput.h"

namespace {

// Every value the new kinds let the user enter, the amplifier's model page with its
// calculation off among them, comes back from a scheme file exactly, and so do the
// amplifier's wires in the order of its terminal fields and the sensor's link to the
// controlled EMF.
TEST_F(PaletteSchemeFileTest, EnteredValuesWiresAndLinksComeBack)
{
    auto* amp = Put<TAmplifier>("TAmplifier", 100, 100);
    amp->FindParam("K")->Value = 20.0;
    amp->CalculateModel();
    amp->AutoCalc = false;
    amp->ModelParam("Rin")->Value = 4700.0;
    amp->ModelParam("Rout")->Value = 75.0;
    amp->ModelParam("Rout")->Gain = 0;
    amp->ModelParam("K")->Value = 12.5;
    auto* load = Put<TResistor>("TResistor", 300, 300);
    ConnectTerminals(amp->Uout, load->Connector1);
    ConnectTerminals(amp->GndOut, load->Connector2);
    auto* sensor = Put<TVoltageSummator>("TVoltageSummator", 500, 100);
    auto* emf = Put<TControlledVoltage>("TControlledVoltage", 700, 100);
    emf->FindParam("Rвн")->Value = 2.5;
    LinkPins(sensor->InfoOutput1, emf->Input);
    auto* amper = Put<TAmper>("TAmper", 500, 400);
    amper->ManualEntry = true;
    amper->FindParam("r")->Value = 0.05;
    auto* cable = Put<TBaseElement>("TCable", 100, 500);
    cable->FindParam("U")->Value = 0.003;
    cable->FindParam("U")->Gain = 1;
    auto* opto = Put<TBaseElement>("TOptoPair", 300, 500);
    opto->ManualEntry = true;
    opto->FindParam("Ki")->Value = 0.02;
    opto->FindParam("Iобрпост")->Value = 1e-5;
    Put<TBaseElement>("TGround", 700, 500);
    Put<TBaseElement>("TControlledCurrent", 700, 300);

    ExpectEnteredValuesComeBack(0.0);
    auto* ampCopy = dynamic_cast<TAmplifier*>(Copy.Elements[0]);
    ASSERT_NE(ampCopy, nullptr);
    EXPECT_EQ(ampCopy->ModelParam("K")->Value, 12.5);
    EXPECT_EQ(ampCopy->FindParam("K")->Value, 20.0);
    auto* loadCopy = dynamic_cast<TResistor*>(Copy.Elements[1]);
    EXPECT_EQ(ampCopy->Uout->GetNodeID(), loadCopy->Connector1->GetNodeID());
    EXPECT_EQ(ampCopy->GndOut->GetNodeID(), loadCopy->Connector2->GetNodeID());
    EXPECT_FALSE(ampCopy->Uin->IsConnected());
    auto* emfCopy = dynamic_cast<TControlledVoltage*>(Copy.Elements[3]);
    ASSERT_NE(emfCopy, nullptr);
    ASSERT_NE(emfCopy->Input->GetSource(), nullptr);
    EXPECT_EQ(emfCopy->Input->GetSource()->GetElement(), Copy.Elements[2]);
}

} // namespace
