#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "blocks/Ttransferfunction.h"
#include "editor/TMainWindowLogic.h"
#include "editor/TPalette.h"
#include "framework/TBaseElement.h"
#include "framework/TElementKinds.h"
#include "framework/TElementParams.h"
#include "framework/TScheme.h"
#include "platform/RecordingMessages.h"
#include "PaletteKinds.h"
#include "TTestLoop.h"

namespace {

class EditParamsTest : public ::testing::Test {
protected:
    EditParamsTest() : Scope(Messages) {}

    TBaseElement* Put(std::string_view className)
    {
        TBaseElement* e = Logic.PaletteItemClick(className, {300, 300});
        Scheme.Area().SetCaptureControl(nullptr);
        return e;
    }
    static void RightClick(TBaseElement& e) { e.FormMouseDown(&e, mbRight, TShiftState(), 2, 2); }

    TRecordingMessageService Messages;
    TScopedMessageService Scope;
    TScheme Scheme{PaletteKinds()};
    TTestLoop Loop;
    TMainWindowLogic Logic{Scheme, [this](TRunController::TCall c) { Loop.Post(std::move(c)); }};
};

TEST_F(EditParamsTest, EveryPlacedKindWithParametersOpensTheDialogOnARightClick)
{
    std::vector<std::string> opened;
    Scheme.Dialogs.Set<TElementParams>([&](TElementParams& d) {
        opened.push_back(d.Element->Name);
        return false;
    });
    std::vector<std::string> expected;
    for (const TPaletteRow& row : PaletteRows()) {
        if (!Scheme.Kinds.Find(row.ClassName))
            continue;
        TBaseElement* e = Put(row.ClassName);
        ASSERT_NE(e, nullptr) << row.ClassName;
        // The transfer function keeps a dialog of its own.
        if (e->RefParamDefs && !dynamic_cast<TTransferFunction*>(e))
            expected.push_back(e->Name);
        Scheme.Modified = 0;
        RightClick(*e);
        EXPECT_EQ(Scheme.Modified, 0) << row.ClassName;
        Scheme.DestroyElement(e);
    }
    EXPECT_EQ(opened, expected);
    // Every kind of the built circuit elements and signal blocks is among them.
    for (const char* name : {"Resistor", "Capacitor", "Inductance", "VoltageSource", "CurrentSource", "SolarBattery",
                             "Battery", "Sinusoid", "Step", "Ramp", "Const", "GPSP", "Gain", "Integrator"})
        EXPECT_NE(std::find(expected.begin(), expected.end(), name), expected.end()) << name;
}

TEST_F(EditParamsTest, AnOkThatChangesTheElementMarksTheSchemeModified)
{
    TBaseElement* r = Put("TResistor");
    Scheme.Modified = 0;
    Scheme.Dialogs.Set<TElementParams>([&](TElementParams& d) { return d.FormCloseQuery(); });
    RightClick(*r);
    EXPECT_EQ(Scheme.Modified, 0) << "nothing changed";

    Scheme.Dialogs.Set<TElementParams>([&](TElementParams& d) {
        d.RefEditors[0]->ValueText = "2.2";
        return d.FormCloseQuery();
    });
    RightClick(*r);
    EXPECT_EQ(Scheme.Modified, 1);
    EXPECT_EQ(r->FindParam("R")->Value, 2200.0);

    Scheme.Modified = 0;
    Scheme.Dialogs.Set<TElementParams>([&](TElementParams& d) {
        d.RefEditors[0]->ValueText = "3.3";
        return false;  // Cancel
    });
    RightClick(*r);
    EXPECT_EQ(Scheme.Modified, 0);
    EXPECT_EQ(r->FindParam("R")->Value, 2200.0);
}

TEST_F(EditParamsTest, TheGainShowsItsNewFactorAfterOk)
{
    TBaseElement* gain = Put("TGain");
    Scheme.Dialogs.Set<TElementParams>([&](TElementParams& d) {
        d.RefEditors[0]->ValueText = "2.5";
        return d.FormCloseQuery();
    });
    RightClick(*gain);
    EXPECT_EQ(gain->FindParam("K")->Value, 2.5);
}

} // namespace
