#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/SignalBlocks.h"
#include "blocks/TBlockLabel.h"
#include "blocks/Ttransferfunction.h"
#include "blocks/qt/TTFParamsDialog.h"
#include "framework/TElementKinds.h"
#include "framework/TScheme.h"
#include "platform/RecordingMessages.h"
#include "platform/qt/TQtCanvas.h"
#include "LineEditView.h"
#include "TModalAnswer.h"

namespace {

std::string Text(const QLineEdit* edit)
{
    return edit->text().toUtf8().toStdString();
}

void Type(QLineEdit* edit, const char* text)
{
    edit->setText(QString::fromUtf8(text));
}

class TFParamsDialogTest : public ::testing::Test {
protected:
    void TearDown() override { SetBlockTextMeasure(nullptr); }

    TRecordingMessageService messages;
    TScopedMessageService scoped{messages};
};

TEST_F(TFParamsDialogTest, LaysOutTheFormWithTheBlocksTexts)
{
    TTFParams params;
    params.Edits[TTFParams::tfFactor] = "0.25";
    params.Edits[TTFParams::tfNumerator] = "1";
    params.Edits[TTFParams::tfDenumerator] = "1 1";
    params.Edits[TTFParams::tfIC] = "";
    TTFParamsDialog dialog(params);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Параметры передаточной функции");
    // The form's places, all edits moved right and the dialog widened by the same amount
    // when this font's labels need more room than the form gave them.
    const int extra = dialog.width() - 292;
    EXPECT_GE(extra, 0);
    EXPECT_EQ(dialog.height(), 162);
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_EQ(dialog.Panel1->geometry(), QRect(4, 4, 285 + extra, 121));

    struct Row {
        const char* Label;
        QRect Edit;  // left, top, width (the height is the toolkit's)
        const char* Text;
    };
    const Row rows[] = {
        {"&Коэффициент:", {88, 8, 93, 0}, "0.25"},
        {"&Числитель:", {88, 36, 189, 0}, "1"},
        {"&Знаменатель:", {88, 64, 189, 0}, "1 1"},
        {"&Начальные значения:", {128, 92, 149, 0}, ""},
    };
    for (int i = 0; i < TTFParams::FieldCount; ++i) {
        SCOPED_TRACE(rows[i].Label);
        const auto field = static_cast<TTFParams::TField>(i);
        QLineEdit* edit = dialog.Edit(field);
        EXPECT_EQ(edit->parentWidget(), dialog.Panel1);
        EXPECT_EQ(edit->x(), rows[i].Edit.x() + extra);
        EXPECT_EQ(edit->y(), rows[i].Edit.y());
        // The coefficient's box is widened for the longest number, as far as the lists' go.
        if (field == TTFParams::tfFactor) {
            EXPECT_GE(edit->width(), rows[i].Edit.width());
            EXPECT_LE(edit->width(), 189);
        } else {
            EXPECT_EQ(edit->width(), rows[i].Edit.width());
        }
        EXPECT_EQ(Text(edit), rows[i].Text);
        EXPECT_EQ(dialog.Label(field)->text().toStdString(), rows[i].Label);
        EXPECT_EQ(dialog.Label(field)->buddy(), edit);
        // The whole label is seen: its text fits its box, which ends before the edit.
        QLabel* label = dialog.Label(field);
        const QFontMetrics metrics(label->font());
        EXPECT_LE(metrics.horizontalAdvance(label->text().remove('&')), label->contentsRect().width());
        EXPECT_LE(metrics.height(), label->contentsRect().height());
        EXPECT_LT(label->geometry().right(), edit->x());
    }
    EXPECT_EQ(dialog.OkButton->text().toStdString(), "&Принять");
    EXPECT_EQ(dialog.OkButton->geometry(), QRect(42 + extra / 2, 132, 75, 25));
    EXPECT_TRUE(dialog.OkButton->isDefault());
    EXPECT_EQ(dialog.CancelButton->text().toStdString(), "&Отменить");
    EXPECT_EQ(dialog.CancelButton->geometry(), QRect(174 + extra / 2, 132, 75, 25));
    EXPECT_EQ(dialog.focusWidget(), dialog.Edit(TTFParams::tfFactor));
}

// A coefficient as long as FloatToStr writes it is read whole, and every list from its start.
TEST_F(TFParamsDialogTest, LongNumbersAreShownFromTheirStart)
{
    TTFParams params;
    params.Edits[TTFParams::tfFactor] = "-1.23456789012345E-300";
    params.Edits[TTFParams::tfNumerator] = "1.23456789012345 2.34567890123456 3.45678901234567 4.56789012345678";
    params.Edits[TTFParams::tfDenumerator] = "1 1";
    TTFParamsDialog dialog(params);
    dialog.show();
    EXPECT_TRUE(ShowsWholeText(*dialog.Edit(TTFParams::tfFactor)));
    EXPECT_EQ(dialog.Edit(TTFParams::tfNumerator)->cursorPosition(), 0);
}

TEST_F(TFParamsDialogTest, OkStaysOpenOnTheFieldAtFaultUntilEveryFieldIsRight)
{
    TTFParams params;
    TTFParamsDialog dialog(params);
    dialog.show();
    Type(dialog.Edit(TTFParams::tfFactor), "2");
    Type(dialog.Edit(TTFParams::tfNumerator), "3 4 5");
    Type(dialog.Edit(TTFParams::tfDenumerator), "0 0");
    Type(dialog.Edit(TTFParams::tfIC), "1 2 3");
    dialog.OkButton->click();
    QApplication::processEvents();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(params.Accepted);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Знаменатель не может быть пустым или нулевым."});
    EXPECT_EQ(QApplication::focusWidget(), dialog.Edit(TTFParams::tfDenumerator));
    // Everything typed is still there.
    EXPECT_EQ(Text(dialog.Edit(TTFParams::tfNumerator)), "3 4 5");

    Type(dialog.Edit(TTFParams::tfDenumerator), "0 0 2 1");
    dialog.OkButton->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(params.Accepted);
    EXPECT_EQ(params.K, 2.0);
    EXPECT_EQ(TTransferFunction::FormatCoefficients(params.Num), "4 5");
    EXPECT_EQ(TTransferFunction::FormatCoefficients(params.Den), "2 1");
    EXPECT_EQ(TTransferFunction::FormatCoefficients(params.IC), "1 2");
}

TEST_F(TFParamsDialogTest, CancelTakesNothing)
{
    TTFParams params;
    TTFParamsDialog dialog(params);
    dialog.show();
    Type(dialog.Edit(TTFParams::tfFactor), "5");
    dialog.CancelButton->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(params.Accepted);
    EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(TFParamsDialogTest, TheBlocksEditParamsOpensTheInstalledDialog)
{
    TElementKinds kinds;
    RegisterSignalBlockKinds(kinds);
    TScheme scheme;
    InstallSignalBlocksUi(scheme.Dialogs);
    auto* tf = dynamic_cast<TTransferFunction*>(CreateElementByClassName(scheme, "TTransferFunction", kinds));
    ASSERT_NE(tf, nullptr);

    const TModalAnswer<TTFParamsDialog> answer([](TTFParamsDialog& dialog) {
        EXPECT_EQ(Text(dialog.Edit(TTFParams::tfDenumerator)), "1 1");
        Type(dialog.Edit(TTFParams::tfFactor), "4");
        Type(dialog.Edit(TTFParams::tfDenumerator), "1 2 1");
        dialog.OkButton->click();
    });
    tf->EditParams();
    EXPECT_TRUE(answer.Seen());
    EXPECT_EQ(tf->K, 4.0);
    EXPECT_EQ(tf->GetOrder(), 2);
    EXPECT_EQ(tf->DenumLabel->Caption(), "1 2 1");

    // Texts on blocks are measured with the screen's fonts from now on.
    TFont font;
    const QFontMetrics metrics(TQtCanvas::ToQFont(font));
    EXPECT_EQ(MeasureBlockText("1 2 1", font).cx, metrics.horizontalAdvance("1 2 1"));
    EXPECT_EQ(MeasureBlockText("1 2 1", font).cy, metrics.height());
}

} // namespace
