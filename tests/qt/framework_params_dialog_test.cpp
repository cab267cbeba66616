#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "circuit/Tresistor.h"
#include "circuit/Tvoltagesource.h"
#include "editor/TCommandRules.h"
#include "editor/qt/TSchemeArea.h"
#include "editor_fixture.h"
#include "SchemeBuilder.h"
#include "TModalAnswer.h"
#include "framework/TConnector.h"
#include "framework/TElementParams.h"
#include "FixtureKinds.h"
#include "LineEditView.h"
#include "framework/qt/TElementParamsDialog.h"

namespace {

std::string Text(const QString& text)
{
    return text.toUtf8().toStdString();
}

class ParamsDialogTest : public ::testing::Test {
protected:
    ParamsDialogTest()
    {
        scheme.DataBaseFolder = ZEM_FIXTURES "/framework";
        rectifier = CreateTestRectifier(scheme);
        rectifier->ManualEntry = true;
    }

    TRecordingMessageService messages;
    TScopedMessageService scoped{messages};
    TScheme scheme;
    TTestRectifier* rectifier = nullptr;
};

TEST_F(ParamsDialogTest, OpensWithThePagesCaptionsAndRowsInTheirOrder)
{
    TElementParams params;
    params.SetElement(*rectifier);
    TElementParamsDialog dialog(params);
    dialog.show();
    EXPECT_EQ(Text(dialog.windowTitle()), "Параметры модели компонента");
    EXPECT_EQ(dialog.size(), QSize(502, 396));
    EXPECT_EQ(dialog.Pages->geometry(), QRect(4, 4, 495, 355));
    ASSERT_EQ(dialog.Pages->count(), 2);
    EXPECT_EQ(Text(dialog.Pages->tabText(0)), "Справочные параметры");
    EXPECT_EQ(Text(dialog.Pages->tabText(1)), "Математическая модель");
    EXPECT_EQ(dialog.Pages->currentWidget(), dialog.ParamSheet);
    EXPECT_EQ(dialog.focusWidget(), dialog.TypeList);

    const char* const refCaptions[] = {"Обратное напряжение:", "Прямой ток:", "Сопротивление базы:",
                                       "Материал:",            "Температура:", "Число диодов:"};
    ASSERT_EQ(dialog.RefRows().size(), std::size(refCaptions));
    for (std::size_t i = 0; i < std::size(refCaptions); ++i) {
        const auto& row = dialog.RefRows()[i];
        SCOPED_TRACE(refCaptions[i]);
        EXPECT_EQ(Text(row.DescriptionLabel->text()), refCaptions[i]);
        EXPECT_EQ(row.Row->geometry(), QRect(0, 4 + 24 * static_cast<int>(i), 473, 23));
        EXPECT_EQ(row.Row->parentWidget(), dialog.ParamScrollBox->widget());
        EXPECT_EQ(row.ValueEdit->geometry().topLeft(), QPoint(272, 2));
        EXPECT_EQ(row.GainsBox->geometry().topLeft(), QPoint(368, 2));
    }
    // Uобр in В; the choice shows no value box; one unit: a disabled box; no unit: no box.
    EXPECT_EQ(Text(dialog.RefRows()[0].ValueEdit->text()), "100");
    EXPECT_EQ(Text(dialog.RefRows()[0].GainsBox->currentText()), "В");
    EXPECT_FALSE(dialog.RefRows()[3].ValueEdit->isVisible());
    EXPECT_TRUE(dialog.RefRows()[3].GainsBox->isVisible());
    EXPECT_FALSE(dialog.RefRows()[4].GainsBox->isEnabled());
    EXPECT_FALSE(dialog.RefRows()[5].GainsBox->isVisible());

    EXPECT_TRUE(dialog.ManualEntry->isChecked());
    EXPECT_TRUE(dialog.TypeList->isEditable());
    ASSERT_EQ(dialog.TypeList->count(), 2);
    EXPECT_EQ(Text(dialog.TypeList->itemText(0)), "Д226Б");
    EXPECT_EQ(Text(dialog.AddButton->text()), "&Добавить");
    EXPECT_EQ(dialog.AddButton->geometry(), QRect(190, 4, 65, 21));
    EXPECT_EQ(Text(dialog.RemoveButton->text()), "&Удалить");
    EXPECT_EQ(Text(dialog.ManualEntry->text()), "&Задать параметры вручную");
    EXPECT_EQ(Text(dialog.Button1->text()), "&Принять");
    EXPECT_EQ(dialog.Button1->geometry(), QRect(126, 366, 75, 25));
    EXPECT_TRUE(dialog.Button1->isDefault());
    EXPECT_EQ(Text(dialog.Button2->text()), "&Отменить");

    // The model page: the named model types, the rows of the first, calculated and locked.
    dialog.Pages->setCurrentWidget(dialog.CalcSheet);
    EXPECT_EQ(dialog.MethodsList->count(), 2);
    EXPECT_EQ(Text(dialog.MethodsList->currentText()), "Пороговая");
    EXPECT_EQ(Text(dialog.AutoCalc->text()), "Рассчитываются по справочным данным и/или задаются по умолчанию");
    EXPECT_TRUE(dialog.AutoCalc->isChecked());
    EXPECT_EQ(Text(dialog.RadioButton1->text()), "Задаются вручную");
    ASSERT_EQ(dialog.ModelRows().size(), 2u);
    EXPECT_EQ(Text(dialog.ModelRows()[0].DescriptionLabel->text()), "Пороговое напряжение:");
    EXPECT_EQ(Text(dialog.ModelRows()[1].DescriptionLabel->text()), "Сопротивление утечки:");
    EXPECT_EQ(Text(dialog.ModelRows()[1].ValueEdit->text()), "1");  // 1 МОм
    EXPECT_FALSE(dialog.ModelRows()[1].ValueEdit->isEnabled());

    // Another model type, chosen as the user does, gives its own rows.
    dialog.MethodsList->setCurrentIndex(1);
    emit dialog.MethodsList->activated(1);
    ASSERT_EQ(dialog.ModelRows().size(), 2u);
    EXPECT_EQ(Text(dialog.ModelRows()[0].DescriptionLabel->text()), "Дифференциальное сопротивление:");
    EXPECT_EQ(rectifier->ModelType, 1);

    // Typed by hand: the reference page goes, and comes back with the other choice.
    dialog.RadioButton1->click();
    EXPECT_FALSE(dialog.Pages->isTabVisible(0));
    EXPECT_TRUE(dialog.ModelRows()[0].ValueEdit->isEnabled());
    dialog.AutoCalc->click();
    EXPECT_TRUE(dialog.Pages->isTabVisible(0));
    EXPECT_TRUE(messages.Messages.empty());
}

// The dialog shown as the user has it: active, so that moving the focus sends its events.
void ShowActive(QDialog& dialog)
{
    dialog.show();
    dialog.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &dialog);
}

// The focus moved as the user moves it, and what that sets off handled.
void MoveFocus(QWidget* to, Qt::FocusReason reason)
{
    to->setFocus(reason);
    QApplication::processEvents();
}

TEST_F(ParamsDialogTest, ABadFieldIsReportedWhenLeftAndAgainOnOk)
{
    TElementParams params;
    params.SetElement(*rectifier);
    TElementParamsDialog dialog(params);
    ASSERT_NO_FATAL_FAILURE(ShowActive(dialog));
    QLineEdit* edit = dialog.RefRows()[2].ValueEdit;
    MoveFocus(edit, Qt::MouseFocusReason);
    edit->setText("abc");
    MoveFocus(dialog.RefRows()[0].ValueEdit, Qt::TabFocusReason);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Ошибка в параметре!"});
    EXPECT_FALSE(edit->styleSheet().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), edit);
    messages.Clear();
    dialog.Button1->click();
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Ошибка в параметре!"});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(params.Accepted());
    EXPECT_EQ(dialog.focusWidget(), edit);
    edit->setText("2.2");
    dialog.Button1->click();
    EXPECT_TRUE(params.Accepted());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(rectifier->FindParam("Rб")->Value, 2200.0);
}

// One message for each time the user leaves a bad field, none while the focus is only given
// back or goes to another window, one for a click on OK, none on the way to Cancel, which
// still closes.
TEST_F(ParamsDialogTest, LeavingABadFieldSaysSoOnceAndCancelStillCloses)
{
    TElementParams params;
    params.SetElement(*rectifier);
    TElementParamsDialog dialog(params);
    ASSERT_NO_FATAL_FAILURE(ShowActive(dialog));
    QLineEdit* bad = dialog.RefRows()[2].ValueEdit;
    QLineEdit* alsoBad = dialog.RefRows()[0].ValueEdit;
    MoveFocus(alsoBad, Qt::MouseFocusReason);
    alsoBad->setText("x1");
    MoveFocus(bad, Qt::TabFocusReason);
    EXPECT_EQ(messages.Count(), 1);
    EXPECT_EQ(QApplication::focusWidget(), alsoBad);
    MoveFocus(bad, Qt::MouseFocusReason);
    EXPECT_EQ(messages.Count(), 2);
    alsoBad->setText("250");
    MoveFocus(bad, Qt::MouseFocusReason);
    bad->setText("abc");
    // Two bad fields in a row: leaving the second is reported, giving its focus back is not
    // a leaving of the first.
    alsoBad->setText("x1");
    MoveFocus(alsoBad, Qt::TabFocusReason);
    EXPECT_EQ(messages.Count(), 3);
    EXPECT_EQ(QApplication::focusWidget(), bad);
    QApplication::processEvents();
    EXPECT_EQ(messages.Count(), 3);

    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(bad, &away);
    QApplication::processEvents();
    EXPECT_EQ(messages.Count(), 3);

    // The press on OK takes the focus; the click then reports the field once.
    MoveFocus(dialog.Button1, Qt::MouseFocusReason);
    EXPECT_EQ(messages.Count(), 3);
    dialog.Button1->click();
    EXPECT_EQ(messages.Count(), 4);
    EXPECT_EQ(QApplication::focusWidget(), alsoBad);  // the first bad field
    QApplication::processEvents();
    EXPECT_EQ(messages.Count(), 4);

    MoveFocus(dialog.Button2, Qt::MouseFocusReason);
    EXPECT_EQ(messages.Count(), 4);
    dialog.Button2->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(params.Accepted());
}

TEST_F(ParamsDialogTest, ChoosingATypeFromTheListShowsItsValues)
{
    rectifier->ManualEntry = false;
    TElementParams params;
    params.SetElement(*rectifier);
    TElementParamsDialog dialog(params);
    dialog.show();
    EXPECT_FALSE(dialog.TypeList->isEditable());
    EXPECT_FALSE(dialog.AddButton->isEnabled());
    EXPECT_FALSE(dialog.RefRows()[0].ValueEdit->isEnabled());
    dialog.TypeList->setCurrentIndex(1);
    emit dialog.TypeList->activated(1);
    EXPECT_EQ(Text(dialog.RefRows()[0].ValueEdit->text()), "250");
    EXPECT_EQ(Text(dialog.RefRows()[2].ValueEdit->text()), "2");
    dialog.ManualEntry->click();
    EXPECT_TRUE(dialog.TypeList->isEditable());
    EXPECT_EQ(Text(dialog.TypeList->currentText()), "КД102А");
    EXPECT_TRUE(dialog.RefRows()[0].ValueEdit->isEnabled());
    dialog.Button2->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

class EditorParamsTest : public EditorWindowTest {
protected:
    EditorParamsTest() { InstallElementParamsUi(Scheme->Dialogs); }

    template <class T>
    T* Place(const char* className, QPoint at)
    {
        auto* e = dynamic_cast<T*>(Form->PaletteItemClick(className, at));
        Scheme->Area().SetCaptureControl(nullptr);
        return e;
    }
    void RightClick(TBaseElement& e)
    {
        const QPointF at(e.Left() + e.Width() / 2, e.Top() + e.Height() / 2);
        QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(Form->Area(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Form->Area(), &release);
    }
};

// 12 V behind 0.01 Ω into 1 kΩ and a second resistor set to 2 kΩ in the dialog; ngspice
// gives 7.999973 V across the second.
TEST_F(EditorParamsTest, AValueTypedInTheDialogIsWhatTheNextRunUses)
{
    auto* source = Place<TVoltageSource>("TVoltageSource", {150, 200});
    auto* r1 = Place<TResistor>("TResistor", {300, 100});
    auto* r2 = Place<TResistor>("TResistor", {300, 300});
    ConnectTerminals(source->Plus, r1->Connector1);
    ConnectTerminals(r1->Connector2, r2->Connector1);
    ConnectTerminals(r2->Connector2, source->Minus);
    Form->show();
    Scheme->Modified = 0;

    const TModalAnswer<TElementParamsDialog> answer([](TElementParamsDialog& dialog) {
        EXPECT_FALSE(dialog.Pages->isTabVisible(1)) << "a resistor has no model page";
        EXPECT_FALSE(dialog.DataBasePanel->isVisible());
        ASSERT_EQ(dialog.RefRows().size(), 1u);
        EXPECT_EQ(Text(dialog.RefRows()[0].DescriptionLabel->text()), "Сопротивление:");
        EXPECT_EQ(Text(dialog.RefRows()[0].GainsBox->currentText()), "кОм");
        EXPECT_EQ(dialog.focusWidget(), dialog.RefRows()[0].ValueEdit);
        dialog.RefRows()[0].ValueEdit->setText("2");
        dialog.Button1->click();
    });
    RightClick(*r2);
    ASSERT_TRUE(answer.Seen());
    EXPECT_EQ(r2->FindParam("R")->Value, 2000.0);
    EXPECT_EQ(Scheme->Modified, 1);

    Sim().T = 1e-4;
    Form->Action(TCommand::Start)->trigger();
    ASSERT_TRUE(Await([&] { return !Form->Logic().Run.RunExists(); }));
    EXPECT_NEAR(r2->Connector1->GetPhi(), 7.999973, 1e-6);
    EXPECT_TRUE(Messages.Messages.empty());
}

struct TKindCase {
    const char* ClassName;
    const char* Mark; // a type of its shipped database; null: none shipped
};

const TKindCase KindCases[] = {
    {"TDiode", "1N4007"},     {"TThyristor", "BT151-500R"}, {"TSwitch", "IRF540N"}, {"TBipolarNPN", "2N2222A"},
    {"TOptoPair", "4N35"},
    {"TVoltageSin", nullptr}, {"TTvf", nullptr},            {"TAtd", "MT1 71MB/2"}, {"TAtdpet", nullptr},
    {"TIadd", nullptr},
};

// The folder named by ZEM_KINDS_SHOTS keeps the picture.
void Keep(const QImage& image, const std::string& name)
{
    if (const char* folder = std::getenv("ZEM_KINDS_SHOTS")) {
        EXPECT_TRUE(image.save(QString::fromStdString(std::string(folder) + "/" + name + ".png"))) << name;
    }
}

// Each row's caption is shown whole, its value from the first digit on (a long value such
// as 3.61213913899684 read from its tail is another number).
void ExpectRowsShownWhole(const std::vector<TElementParamsDialog::TRow>& rows)
{
    for (const auto& row : rows) {
        SCOPED_TRACE(Text(row.DescriptionLabel->text()));
        EXPECT_LE(row.DescriptionLabel->sizeHint().width(), row.DescriptionLabel->width());
        // The field with the focus holds its text selected, the cursor at its end.
        if (!row.ValueEdit->hasSelectedText()) {
            EXPECT_EQ(row.ValueEdit->cursorPosition(), 0);
        }
        // The whole text in view: taking the cursor to its end scrolls nothing.
        QLineEdit* edit = row.ValueEdit;
        if (edit->isVisible() && !edit->hasSelectedText()) {
            EXPECT_TRUE(ShowsWholeText(*edit)) << Text(edit->text());
            if (!edit->toolTip().isEmpty()) {
                EXPECT_NEAR(edit->toolTip().toDouble(), edit->text().toDouble(), std::abs(edit->toolTip().toDouble()) * 1e-6);
            }
        }
    }
}

// The semiconductors, the sine source, the converter and the induction machines placed from
// the palette and opened with a right click: captions whole, the shipped database offers a
// type of its own, the model page lists the kind's model types; Cancel changes nothing.
TEST_F(EditorParamsTest, EachKindsDialogShowsItsPagesWhole)
{
    Scheme->DataBaseFolder = ZEM_DATA;
    Form->show();
    int x = 60;
    for (const TKindCase& c : KindCases) {
        SCOPED_TRACE(c.ClassName);
        auto* e = Place<TBaseElement>(c.ClassName, {x, 160});
        ASSERT_NE(e, nullptr);
        x += e->Width() + 30;
        const int modelType = e->ModelType;
        Scheme->Modified = 0;
        const TModalAnswer<TElementParamsDialog> answer([&](TElementParamsDialog& dialog) {
            EXPECT_EQ(dialog.DataBasePanel->isVisible(), e->DataBase != nullptr);
            if (c.Mark) {
                EXPECT_GE(dialog.TypeList->findText(QString::fromUtf8(c.Mark)), 0);
            }
            ExpectRowsShownWhole(dialog.RefRows());
            Keep(dialog.grab().toImage(), std::string(c.ClassName) + "-reference");
            if (dialog.Pages->isTabVisible(1)) {
                dialog.Pages->setCurrentWidget(dialog.CalcSheet);
                QApplication::processEvents();
                ExpectRowsShownWhole(dialog.ModelRows());
                int names = 0;
                while (e->ModelNames && e->ModelNames[names])
                    ++names;
                EXPECT_EQ(dialog.MethodsList->count(), names);
                Keep(dialog.grab().toImage(), std::string(c.ClassName) + "-model");
            }
            dialog.Button2->click();
        });
        RightClick(*e);
        ASSERT_TRUE(answer.Seen());
        EXPECT_EQ(e->ModelType, modelType);
        EXPECT_EQ(Scheme->Modified, 0);
    }
    QApplication::processEvents();
    Keep(Form->grab().toImage(), "placed");
    EXPECT_TRUE(Messages.Messages.empty()) << Messages.Texts().front();
}

} // namespace
