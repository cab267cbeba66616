#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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
#include "TTempFolder.h"
#include "TTestLoop.h"
#include "editor/TSchemeFile.h"
#include "platform/TStringList.h"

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

// A damaged database holds "[DUP]" without keys and then "[dup]" with them. A name stands
// for the first section that bears it in any case, as every lookup takes it: the list offers
// only types that load, and the scheme that names DUP is told that the database lacks it.
TEST_F(EditParamsTest, TheTypeListOffersOnlyTypesTheDatabaseLookupFinds)
{
    TTempFolder folder;
    std::filesystem::copy_file(ZEM_FIXTURES "/editor/Diodes_damaged.edb", folder.File("Diodes.edb"));
    Scheme.DataBaseFolder = folder.Path;
    TBaseElement* diode = Put("TDiode");
    diode->ManualEntry = false;
    // The model is not computed from the damaged values: only what the database says counts.
    diode->AutoCalc = false;
    TElementParams d;
    d.SetElement(*diode);
    const std::vector<std::string> offered{"EMPTYVAL", "GARBAGE", "GOOD", "HUGEVAL", "INFVAL", "NANVAL", "NEGVAL", "ZEROVAL"};
    EXPECT_EQ(d.Types, offered);
    for (int i = 0; i < static_cast<int>(d.Types.size()); ++i) {
        SCOPED_TRACE(d.Types[static_cast<std::size_t>(i)]);
        Messages.Clear();
        d.SelectType(i);
        d.AutoCalcChosen = false;
        d.TypeListClick();
        // A value beyond the double range is the only fault any of them may report.
        const std::vector<std::string> expected =
            d.Types[static_cast<std::size_t>(i)] == "GARBAGE"
                ? std::vector<std::string>{"В базе данных \"Diodes\" у типа GARBAGE значение Iобр вне диапазона "
                                           "вещественных чисел пропущено."}
                : std::vector<std::string>{};
        EXPECT_EQ(Messages.Texts(), expected);
        EXPECT_EQ(diode->TypeMark, d.Types[static_cast<std::size_t>(i)]);
    }

    Messages.Clear();
    TStringList lines;
    ASSERT_TRUE(lines.LoadFromFile(ZEM_FIXTURES "/editor/diode_dup.tmv"));
    TScheme read(PaletteKinds());
    read.DataBaseFolder = folder.Path;
    LoadSchemeFromStrings(read, lines, PaletteKinds());
    EXPECT_EQ(Messages.Texts(), std::vector<std::string>{"Тип DUP отсутствует в базе данных \"Diodes\"!"});
    ASSERT_EQ(read.Elements.Count(), 5);
    EXPECT_EQ(read.Elements[1]->TypeMark, "");
}

} // namespace
