#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ParamRows.h"
#include "TTempFolder.h"
#include "framework/TElementKinds.h"
#include "framework/TElementParams.h"
#include "framework/TScheme.h"
#include "machines/Tmotor.h"
#include "machines/Tnvarmotor.h"
#include "platform/RecordingMessages.h"

namespace {

class MachineDialogTest : public ::testing::Test {
protected:
    MachineDialogTest() { Scheme.DataBaseFolder = Folder.Path; }
    std::unique_ptr<TElementParams> Open(TBaseElement& element)
    {
        auto dialog = std::make_unique<TElementParams>();
        dialog->SetElement(element);
        return dialog;
    }

    TRecordingMessageService Messages;
    TScopedMessageService Scope{Messages};
    TTempFolder Folder;
    TScheme Scheme;
};

// The model page shows each single model's rows; the rising and the sum model show none, and
// the sum uses what the single models' pages set.
TEST_F(MachineDialogTest, ModelPageShowsTheRowsOfTheChosenLoad)
{
    auto* motor = static_cast<TMotor*>(CreateElement(Scheme, MotorKind));
    auto dialog = Open(*motor);
    EXPECT_EQ(dialog->Methods.size(), 7u);
    const std::vector<std::vector<std::string>> rows = {
        {"Mc"}, {"Mg", "W", "Rad"}, {"Ms"}, {"Mv", "LLL"}, {"Mu"}, {}, {}};
    for (int model = 0; model < 7; ++model) {
        dialog->SelectMethod(model);
        dialog->MethodsListChange();
        EXPECT_EQ(RowNames(dialog->ModelEditors), rows[static_cast<std::size_t>(model)]) << model;
    }
}

// A saturation coefficient outside its range keeps the dialog open with the message, and
// writes nothing.
TEST_F(MachineDialogTest, SaturationOutsideItsRangeKeepsTheDialogOpen)
{
    auto* motor = static_cast<TNVarMotor*>(CreateElement(Scheme, NVarMotorKind));
    motor->ManualEntry = true;
    const double fp = motor->FindParam("Fpnom")->Value;
    auto dialog = Open(*motor);
    Row(dialog->RefEditors, "Knas").ValueText = "1.9";
    Messages.Clear();
    EXPECT_FALSE(dialog->FormCloseQuery());
    ASSERT_GE(Messages.Count(), 1);
    EXPECT_EQ(Messages.Texts().back(), "Коэффициент насыщения Кнас должен лежать в пределах 1.1 ... 1.8");
    EXPECT_EQ(motor->FindParam("Fpnom")->Value, fp);
}

} // namespace
