#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/RecordingMessages.h"
#include "viewer/qt/TForm2.h"

namespace {

// The ranges of 100 points at 0.01 with values 0 … 10, as the window computes them.
TGraphState RampGraph()
{
    TGraphState g;
    g.Curves = 1;
    g.XMax = g.DefXMax = 0.98999995f;
    g.YMin = g.DefYMin = -0.5f;
    g.YMax = g.DefYMax = 10.5f;
    g.XGridStep = g.DefXGridStep = 0.1f;
    g.YGridStep = g.DefYGridStep = 1.0f;
    return g;
}

class ViewerDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        Dialog = std::make_unique<TForm2>(Graph);
        Dialog->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override { Dialog->hide(); }

    QString Text(TSettingsEdit field) const { return Dialog->Edits[field]->text(); }

    TGraphState Graph = RampGraph();
    TRecordingMessageService Messages;
    TScopedMessageService Scoped{Messages};
    std::unique_ptr<TForm2> Dialog;
};

TEST_F(ViewerDialog, TextsAsTheyStand)
{
    EXPECT_EQ(Dialog->windowTitle(), "Параметры графика");
    EXPECT_EQ(Dialog->size(), QSize(497, 288));
    const std::vector<QString> labels = {"Макс. значение X:", "Мин.  значение  X:", "Макс. значение Y:",
                                         "Мин.  значение  Y:", "Шаг масштабной сетки по X:",
                                         "Шаг масштабной сетки по Y:", "Заголовок  графика :",
                                         "Подрисуночная надпись:", "Заголовок оси X:", "Заголовок оси Y:"};
    for (int k = 0; k < seCount; ++k)
        EXPECT_EQ(Dialog->Labels[k]->text(), labels[k]);
    EXPECT_EQ(Dialog->Button1->text(), "&OK");
    EXPECT_EQ(Dialog->Button2->text(), "&Отмена");
    EXPECT_EQ(Dialog->Button3->text(), "&По умолчанию");
    EXPECT_EQ(Dialog->Button4->text(), "Печать");
    EXPECT_EQ(Dialog->CheckBox1->text(), "Показывать цифровую шкалу");
    EXPECT_TRUE(Dialog->CheckBox1->isChecked());
    EXPECT_TRUE(Dialog->Button1->isDefault());
}

TEST_F(ViewerDialog, ShowFillsTheEdits)
{
    EXPECT_EQ(Text(seXMax), "0.98999995");
    EXPECT_EQ(Text(seXMin), "0");
    EXPECT_EQ(Text(seYMax), "10.5");
    EXPECT_EQ(Text(seYMin), "-0.5");
    EXPECT_EQ(Text(seXGridStep), "0.1");
    EXPECT_EQ(Text(seYGridStep), "1");
    EXPECT_EQ(Text(seCaption), "График");
    EXPECT_EQ(Text(seCaptionText), "Подрисуночная надпись");
    EXPECT_EQ(Text(seXTitle), "X");
    EXPECT_EQ(Text(seYTitle), "Y");
}

// Ends and steps with the most digits a float needs must be readable whole, and every label
// too; a longer number shows its sign and leading digits, as its edit starts there.
TEST_F(ViewerDialog, NumbersAndLabelsAreShownWhole)
{
    Graph.XMax = 12.345678f;
    Graph.XMin = -12.345678f;
    Graph.YMax = 97.5f;
    Graph.YMin = -98.765625f;
    Graph.XGridStep = -1.17549435e-38f;
    Graph.YGridStep = -1.23456791e-37f;
    Dialog->hide();
    Dialog->show();
    QCoreApplication::processEvents();
    if (const char* path = std::getenv("ZEM_SETTINGS_SCREENSHOT")) {
        EXPECT_TRUE(Dialog->grab().save(QString::fromLocal8Bit(path)));
    }
    for (int k = 0; k < seCount; ++k) {
        const QLabel* label = Dialog->Labels[k];
        if (label->wordWrap()) {
            // On as many lines as it needs, each within the label.
            EXPECT_GE(label->contentsRect().height(), label->heightForWidth(label->contentsRect().width()))
                << label->text().toStdString();
            for (const QString& word : label->text().split(' '))
                EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(word));
        } else {
            EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()))
                << label->text().toStdString();
        }
    }
    EXPECT_EQ(Text(seYMin), "-98.765625");
    EXPECT_EQ(Text(seXGridStep), "-1.1754944E-38");
    for (int k = seXMax; k <= seYGridStep; ++k) {
        QLineEdit* edit = Dialog->Edits[k];
        const QString text = edit->text();
        EXPECT_EQ(edit->cursorPosition(), 0) << text.toStdString();
        // The cursor moved from the start to the end travels the whole text unless the edit
        // had to scroll it; the edit works out its scroll when it paints.
        edit->grab();
        const int start = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        edit->setCursorPosition(static_cast<int>(text.size()));
        edit->grab();
        const int end = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        EXPECT_NEAR(end - start, edit->fontMetrics().horizontalAdvance(text), 1) << text.toStdString();
    }
    Dialog->Edits[seYMin]->setText("-123456.78900000");
    Dialog->FormShow();
    EXPECT_EQ(Dialog->Edits[seYMin]->cursorPosition(), 0);
}

TEST_F(ViewerDialog, OkApplies)
{
    Dialog->Edits[seYMax]->setText("20");
    Dialog->Edits[seYMin]->setText("-20");
    Dialog->Edits[seYTitle]->setText("U, В");
    Dialog->Button1->click();
    EXPECT_EQ(Dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(Dialog->isVisible());
    EXPECT_EQ(Graph.YMax, 20.0f);
    EXPECT_EQ(Graph.YMin, -20.0f);
    EXPECT_EQ(Graph.YTitle, "U, В");
    EXPECT_EQ(Messages.Count(), 0);
}

TEST_F(ViewerDialog, ACommaIsRefusedAndTheDialogStaysOpen)
{
    Dialog->Edits[seXMax]->setText("2");
    Dialog->Edits[seYGridStep]->setText("0,5");
    Dialog->Button1->click();
    EXPECT_TRUE(Dialog->isVisible());
    EXPECT_EQ(Dialog->focusWidget(), Dialog->Edits[seYGridStep]);
    ASSERT_EQ(Messages.Count(), 1);
    EXPECT_EQ(Messages.Messages[0].Flags, MB_ICONERROR);
    EXPECT_EQ(Messages.Messages[0].Text, "Поле \"Шаг масштабной сетки по Y\": \"0,5\" не является числом");
    EXPECT_EQ(Graph.XMax, 0.98999995f); // nothing applied
}

TEST_F(ViewerDialog, DefaultsRestoreAndClose)
{
    Graph.XMax = 5;
    Graph.YGridStep = 3;
    Dialog->Button3->click();
    EXPECT_EQ(Dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(Dialog->isVisible());
    EXPECT_EQ(Graph.XMax, 0.98999995f);
    EXPECT_EQ(Graph.YGridStep, 1.0f);
}

TEST_F(ViewerDialog, CheckBoxTogglesTheScaleAndStaysInStep)
{
    Dialog->CheckBox1->click();
    EXPECT_FALSE(Graph.ShowScale);
    Dialog->Button2->click();
    Dialog->show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Dialog->CheckBox1->isChecked());
    Dialog->CheckBox1->click();
    EXPECT_TRUE(Graph.ShowScale);
}

} // namespace
