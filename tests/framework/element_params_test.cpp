#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "FixtureKinds.h"
#include "ParamRows.h"
#include "framework/TElementParams.h"
#include "framework/TScheme.h"
#include "platform/Messages.h"
#include "platform/RecordingMessages.h"
#include "platform/files_temp_folder.h"

namespace {

using TTexts = std::vector<std::string>;

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The section that Add writes for the fixture kind at its defaults, as code page 1251 bytes:
// "[КД102А]", then every reference parameter as ParamText gives it.
const std::string DefaultSection = "[\xCA\xC4" "102\xC0]\r\n"
                                   "U\xEE\xE1\xF0=100,1\r\n"
                                   "I\xEF\xF0=0.1,0\r\n"
                                   "R\xE1=1000,1\r\n"
                                   "Mat=0,0\r\n"
                                   "T=25,0\r\n"
                                   "N=1\r\n";

class ElementParamsTest : public ::testing::Test {
protected:
    ElementParamsTest()
    {
        scheme.DataBaseFolder = folder.Path;
        r = CreateTestRectifier(scheme);
        // Typed by hand, so that the rows and Add and Remove are open.
        r->ManualEntry = true;
    }

    // The dialog on the element, as EditParams fills it.
    std::unique_ptr<TElementParams> Open(TBaseElement* element = nullptr)
    {
        auto dialog = std::make_unique<TElementParams>();
        dialog->SetElement(element ? *element : *r);
        return dialog;
    }
    void UseFixtureDatabase()
    {
        std::filesystem::copy_file(ZEM_FIXTURES "/framework/TestRectifiers.edb", Database());
    }
    std::string Database() const { return folder.File("TestRectifiers.edb"); }
    TParameter& P(const char* name) { return *r->FindParam(name); }

    TRecordingMessageService messages;
    TScopedMessageService scope{messages};
    TTempFolder folder;
    TScheme scheme;
    TTestRectifier* r = nullptr;
};

TEST_F(ElementParamsTest, RowsShowEachKindOfParameterInItsUnit)
{
    auto d = Open();
    struct Case {
        const char* name;
        const char* caption;
        int top;
        bool value;  // value box shown
        const char* text;
        bool gains;  // unit box shown
        bool dropDown;
        bool gainsEnabled;
        int gain;
    };
    const Case cases[] = {
        {"Uобр", "Обратное напряжение:", 4, true, "100", true, true, true, 1},
        {"Iпр", "Прямой ток:", 28, true, "100", true, true, true, 0},  // 0.1 А shown in мА
        {"Rб", "Сопротивление базы:", 52, true, "1", true, true, true, 1},
        {"Mat", "Материал:", 76, false, "", true, true, true, 0},
        {"T", "Температура:", 100, true, "25", true, false, false, 0},
        {"N", "Число диодов:", 124, true, "1", false, false, false, -1},
    };
    ASSERT_EQ(d->RefEditors.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const TParameterEditor& row = *d->RefEditors[i];
        EXPECT_STREQ(row.Def.Name, c.name);
        EXPECT_EQ(row.Description, c.caption);
        EXPECT_EQ(row.Top, c.top);
        EXPECT_EQ(row.ValueVisible, c.value);
        if (c.value) {
            EXPECT_EQ(row.ValueText, c.text);
        }
        EXPECT_EQ(row.GainsVisible, c.gains);
        EXPECT_EQ(row.GainsDropDown, c.dropDown);
        EXPECT_EQ(row.GainsEnabled, c.gainsEnabled);
        EXPECT_EQ(row.GainIndex, c.gain);
    }
    EXPECT_EQ(Row(d->RefEditors, "Rб").Gains, (TTexts{"Ом", "кОм", "МОм"}));
    // A box of one unit stays disabled, whatever enables the row.
    Row(d->RefEditors, "T").SetEditEnabled(true);
    EXPECT_FALSE(Row(d->RefEditors, "T").GainsEnabled);
}

TEST_F(ElementParamsTest, StoringTakesTheNumberTimesTheUnitsFactor)
{
    auto d = Open();
    TParameterEditor& rb = Row(d->RefEditors, "Rб");
    rb.ValueText = "2.2";
    ASSERT_TRUE(rb.StoreValue());
    EXPECT_EQ(P("Rб").Value, 2200.0);
    EXPECT_EQ(P("Rб").Gain, 1);
    rb.GainIndex = 0;  // Ом, the text left as it is
    ASSERT_TRUE(rb.StoreValue());
    EXPECT_EQ(P("Rб").Value, 2.2);
    EXPECT_EQ(P("Rб").Gain, 0);
    rb.ValueText = " -4.7E-3 ";
    rb.GainIndex = 2;
    ASSERT_TRUE(rb.StoreValue());
    EXPECT_DOUBLE_EQ(P("Rб").Value, -4700.0);

    // A choice stores its row and leaves the value.
    TParameterEditor& mat = Row(d->RefEditors, "Mat");
    mat.ValueText = "junk that nobody sees";
    mat.GainIndex = 1;
    ASSERT_TRUE(mat.StoreValue());
    EXPECT_EQ(P("Mat").Gain, 1);
    EXPECT_EQ(P("Mat").Value, 0.0);
    EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(ElementParamsTest, AnUntouchedRowKeepsItsValueExactly)
{
    // 1/3 mA shows as 0.333333333333333 and would read back a little smaller.
    P("Iпр").Value = 1.0 / 3000.0;
    r->CalculateModel();
    auto d = Open();
    ASSERT_TRUE(Row(d->RefEditors, "Iпр").StoreValue());
    EXPECT_EQ(P("Iпр").Value, 1.0 / 3000.0);
    EXPECT_TRUE(d->FormCloseQuery());
    EXPECT_FALSE(d->Changed());
}

TEST_F(ElementParamsTest, AUnitIndexOutsideTheTableShowsTheKindsOwnUnit)
{
    P("Rб").Value = 4700.0;
    for (const int gain : {-1, 3, 1000000}) {
        SCOPED_TRACE(gain);
        P("Rб").Gain = gain;
        auto d = Open();
        TParameterEditor& rb = Row(d->RefEditors, "Rб");
        EXPECT_EQ(rb.GainIndex, 1);  // кОм, the table's default row
        EXPECT_EQ(rb.ValueText, "4.7");
        ASSERT_TRUE(rb.StoreValue());
        EXPECT_EQ(P("Rб").Value, 4700.0);
        EXPECT_EQ(P("Rб").Gain, 1);
    }
}

// A box of ten characters shows a long value with the digits that fit, the whole value as
// its hint; left as it is, OK keeps the value itself, not the one read back from the box.
TEST_F(ElementParamsTest, ALongValueShowsTheDigitsThatFitAndOkKeepsItWhole)
{
    P("Rб").Value = 1094.62023302147;
    const double exact = P("Rб").Value;
    auto d = Open();
    d->ValueFits = [](const std::string& text) { return text.size() <= 10; };
    d->ShowValues();
    TParameterEditor& rb = Row(d->RefEditors, "Rб");
    EXPECT_EQ(rb.ValueText, "1.09462023");  // in кОм
    EXPECT_EQ(rb.WholeText, "1.09462023302147");
    EXPECT_EQ(Row(d->RefEditors, "Uобр").WholeText, "");
    ASSERT_TRUE(d->FormCloseQuery());
    EXPECT_EQ(P("Rб").Value, exact);
    EXPECT_TRUE(messages.Messages.empty());

    // Typed again, the box's text is the value.
    d = Open();
    d->ValueFits = [](const std::string& text) { return text.size() <= 10; };
    d->ShowValues();
    Row(d->RefEditors, "Rб").ValueText = "1.5";
    ASSERT_TRUE(d->FormCloseQuery());
    EXPECT_EQ(P("Rб").Value, 1500.0);
    EXPECT_EQ(Row(d->RefEditors, "Rб").WholeText, "");
}

TEST_F(ElementParamsTest, ABadNumberKeepsTheDialogOpenAndTheElementAsItWas)
{
    const TElementParamsState before = SaveElementParams(*r);
    for (const char* bad : {"abc", "", "2,2", "1e", "1e999", "0x10"}) {
        SCOPED_TRACE(bad);
        messages.Clear();
        auto d = Open();
        TParameterEditor& rb = Row(d->RefEditors, "Rб");
        rb.ValueText = bad;
        // Leaving the field marks it, says so and asks for the focus back.
        rb.ValueEditExit();
        EXPECT_TRUE(rb.Invalid);
        EXPECT_EQ(messages.Texts(), TTexts{"Ошибка в параметре!"});
        EXPECT_EQ(d->Focus.Control, TFocusRequest::fcValueEdit);
        EXPECT_EQ(d->Focus.Editor, &rb);
        d->Focus = {};
        messages.Clear();
        EXPECT_FALSE(d->FormCloseQuery());
        EXPECT_FALSE(d->Accepted());
        EXPECT_EQ(messages.Texts(), TTexts{"Ошибка в параметре!"});
        EXPECT_EQ(messages.Messages[0].Flags, MB_ICONERROR);
        EXPECT_EQ(d->Focus.Control, TFocusRequest::fcValueEdit);
        EXPECT_EQ(d->Focus.Editor, &rb);
        d->Cancel();
        EXPECT_TRUE(SaveElementParams(*r) == before);
    }
}

TEST_F(ElementParamsTest, AddWritesTheSectionAndAsksBeforeChangingIt)
{
    auto d = Open();
    ASSERT_TRUE(d->TypeListEditable);
    d->SetTypeText("КД102А");
    d->AddButtonClick();
    EXPECT_EQ(FileBytes(Database()), DefaultSection);
    EXPECT_EQ(d->Types, TTexts{"КД102А"});
    EXPECT_EQ(d->TypeIndex, 0);
    EXPECT_TRUE(messages.Messages.empty());

    // Again, in other letters: the same type; No keeps the file to the byte.
    Row(d->RefEditors, "N").ValueText = "2";
    d->SetTypeText("кд102а");
    messages.Answers = {IDNO};
    d->AddButtonClick();
    EXPECT_EQ(messages.Texts(), TTexts{"В базе данных уже есть тип компонента кд102а. Изменить?"});
    EXPECT_EQ(messages.Messages[0].Flags, MB_YESNO | MB_ICONEXCLAMATION);
    EXPECT_EQ(FileBytes(Database()), DefaultSection);

    // Yes rewrites the values where they stand.
    messages.Clear();
    messages.Answers = {IDYES};
    Row(d->RefEditors, "Uобр").ValueText = "0.4";
    Row(d->RefEditors, "Uобр").GainIndex = 2;
    d->AddButtonClick();
    std::string changed = DefaultSection;
    changed.replace(changed.find("100,1"), 5, "400,2");
    changed.replace(changed.find("N=1"), 3, "N=2");
    EXPECT_EQ(FileBytes(Database()), changed);
    EXPECT_EQ(d->Types, TTexts{"КД102А"});
    EXPECT_EQ(messages.Count(), 1);

    // A second type goes after it, and the list stays sorted.
    d->SetTypeText("Д226Б");
    d->AddButtonClick();
    EXPECT_EQ(d->Types, (TTexts{"Д226Б", "КД102А"}));
    EXPECT_EQ(d->TypeIndex, 0);
    EXPECT_EQ(FileBytes(Database()).substr(changed.size(), 11), "[\xC4" "226\xC1]\r\nU\xEE");
}

TEST_F(ElementParamsTest, AddDoesNothingWithoutAMarkOrWithABadNumber)
{
    auto d = Open();
    for (const char* empty : {"", "   "}) {
        d->SetTypeText(empty);
        d->AddButtonClick();
    }
    EXPECT_TRUE(messages.Messages.empty());
    d->SetTypeText("КД102А");
    Row(d->RefEditors, "N").ValueText = "x";
    d->AddButtonClick();
    EXPECT_EQ(messages.Texts(), TTexts{"Ошибка в параметре!"});
    EXPECT_FALSE(std::filesystem::exists(Database()));
    EXPECT_TRUE(d->Types.empty());
}

TEST_F(ElementParamsTest, TypeMarksAreTrimmedAndRefusedWhenTheyWouldBreakAFile)
{
    struct Case {
        const char* typed;
        const char* stored;  // null: refused
    };
    const Case cases[] = {
        {"  КД102А\t", "КД102А"}, {"2Д 212 А", "2Д 212 А"}, {"Ц€", "Ц€"},  // € is in the code page
        {"[x", nullptr},          {"a]b", nullptr},         {"a)b", nullptr},
        {";x", nullptr},          {"a\x01z", nullptr},      {"Grüße", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.Clear();
        std::string mark;
        EXPECT_EQ(CheckTypeMark(c.typed, mark), c.stored != nullptr);
        if (c.stored) {
            EXPECT_EQ(mark, c.stored);
            EXPECT_TRUE(messages.Messages.empty());
        } else {
            ASSERT_EQ(messages.Count(), 1);
            EXPECT_EQ(messages.Messages[0].Flags, MB_ICONERROR);
            EXPECT_EQ(messages.Messages[0].Text.rfind("Недопустимая марка компонента \"", 0), 0u);
        }
    }

    // OK refuses a bad mark typed by hand and changes nothing; a good one is stored trimmed.
    r->ManualEntry = true;
    auto d = Open();
    d->SetTypeText("a)b");
    messages.Clear();
    EXPECT_FALSE(d->FormCloseQuery());
    EXPECT_EQ(messages.Count(), 1);
    EXPECT_EQ(d->Focus.Control, TFocusRequest::fcTypeList);
    EXPECT_EQ(r->TypeMark, "");
    d->SetTypeText(" КД102А ");
    EXPECT_TRUE(d->FormCloseQuery());
    EXPECT_EQ(r->TypeMark, "КД102А");
    EXPECT_FALSE(std::filesystem::exists(Database()));
}

TEST_F(ElementParamsTest, RemoveFindsTheTypeByItsTextAndReportsAMissingOne)
{
    UseFixtureDatabase();
    auto d = Open();
    EXPECT_EQ(d->Types, (TTexts{"Д226Б", "КД102А"}));
    d->SelectType(0);  // a stale selection must not decide what goes
    d->SetTypeText("x");
    d->RemoveButtonClick();
    EXPECT_EQ(messages.Texts(), TTexts{"В базе данных тип компонента x отсутствует!"});
    EXPECT_EQ(messages.Messages[0].Flags, MB_ICONERROR);
    EXPECT_EQ(d->Types.size(), 2u);

    const std::string before = FileBytes(Database());
    d->SetTypeText("кд102А");
    d->RemoveButtonClick();
    EXPECT_EQ(d->Types, TTexts{"Д226Б"});
    const std::string after = FileBytes(Database());
    EXPECT_EQ(after.find("[\xCA\xC4"), std::string::npos);
    // The comment and the other type are as they were.
    EXPECT_EQ(after, before.substr(0, before.find("[\xCA\xC4")) + before.substr(before.find("[\xC4")));
}

TEST_F(ElementParamsTest, LoadingATypeFindsItInAnyCaseAndAMissingOneChangesNothing)
{
    UseFixtureDatabase();
    r->LoadTypeFromDatabase("кд102а");
    EXPECT_TRUE(messages.Messages.empty());
    EXPECT_EQ(r->TypeMark, "кд102а");
    EXPECT_EQ(P("Uобр").Value, 250.0);
    EXPECT_EQ(P("Rб").Value, 2000.0);
    // AutoCalc: the model follows, Rу = 250 / (0.001 * 0.1).
    EXPECT_DOUBLE_EQ(P("Rу").Value, 2.5e6);

    const TElementParamsState before = SaveElementParams(*r);
    const int calculations = r->Calculations;
    r->LoadTypeFromDatabase("nope");
    EXPECT_EQ(messages.Texts(), TTexts{"Тип nope отсутствует в базе данных \"TestRectifiers\"!"});
    EXPECT_TRUE(SaveElementParams(*r) == before);
    EXPECT_EQ(r->Calculations, calculations);
}

TEST_F(ElementParamsTest, ChoosingATypeLoadsItIntoTheRows)
{
    UseFixtureDatabase();
    r->ManualEntry = false;
    auto d = Open();
    // Without manual entry: a list of existing marks, rows locked, no Add or Remove.
    EXPECT_FALSE(d->TypeListEditable);
    EXPECT_FALSE(d->AddEnabled);
    EXPECT_FALSE(d->RemoveEnabled);
    EXPECT_FALSE(Row(d->RefEditors, "Uобр").ValueEnabled);
    EXPECT_FALSE(Row(d->RefEditors, "Uобр").GainsEnabled);
    d->SelectType(0);  // Д226Б
    d->TypeListClick();
    EXPECT_EQ(Row(d->RefEditors, "Uобр").ValueText, "0.4");
    EXPECT_EQ(Row(d->RefEditors, "Uобр").GainIndex, 2);
    EXPECT_EQ(Row(d->RefEditors, "Iпр").ValueText, "300");
    EXPECT_EQ(Row(d->RefEditors, "Mat").GainIndex, 1);
    ASSERT_TRUE(d->FormCloseQuery());
    EXPECT_EQ(r->TypeMark, "Д226Б");
    EXPECT_FALSE(r->ManualEntry);
    EXPECT_EQ(P("Uобр").Value, 400.0);
    EXPECT_DOUBLE_EQ(P("U0").Value, 0.3);  // germanium
    EXPECT_TRUE(d->Changed());

    // Ticking the box lets the user type; unticking selects the entry of the text typed.
    d->SetManualEntryChecked(true);
    EXPECT_TRUE(d->TypeListEditable);
    EXPECT_TRUE(Row(d->RefEditors, "Uобр").ValueEnabled);
    d->SetTypeText("кд102а");
    d->SetManualEntryChecked(false);
    EXPECT_EQ(d->TypeText, "КД102А");
    EXPECT_EQ(d->TypeIndex, 1);
    d->SetManualEntryChecked(true);
    d->SetTypeText("unknown");
    d->SetManualEntryChecked(false);
    EXPECT_EQ(d->TypeText, "");
    EXPECT_EQ(d->TypeIndex, -1);
}

TEST_F(ElementParamsTest, AMarkNotInTheDatabaseShowsAsTypedOnlyWhenEntryIsManual)
{
    UseFixtureDatabase();
    r->TypeMark = "Д9Б";
    for (const bool manual : {true, false}) {
        SCOPED_TRACE(manual);
        r->ManualEntry = manual;
        auto d = Open();
        EXPECT_EQ(d->TypeText, manual ? "Д9Б" : "");
        EXPECT_EQ(d->TypeIndex, -1);
    }
    r->TypeMark = "д226б";
    r->ManualEntry = false;
    auto d = Open();
    EXPECT_EQ(d->TypeText, "Д226Б");
    EXPECT_EQ(d->TypeIndex, 0);
}

TEST_F(ElementParamsTest, ADatabaseThatCannotBeWrittenIsReportedWithItsPath)
{
    scheme.DataBaseFolder = folder.File("missing/folder");
    auto d = Open();
    d->SetTypeText("КД102А");
    d->AddButtonClick();
    ASSERT_EQ(messages.Count(), 1);
    const std::string path = folder.File("missing/folder/TestRectifiers.edb");
    EXPECT_EQ(messages.Messages[0].Text.rfind("База данных \"" + path + "\" не записана: ", 0), 0u)
        << messages.Messages[0].Text;
    EXPECT_TRUE(d->Types.empty());
    EXPECT_EQ(d->TypeText, "КД102А");
    // The dialog goes on as before.
    EXPECT_TRUE(d->FormCloseQuery());
    EXPECT_EQ(r->TypeMark, "КД102А");
}

TEST_F(ElementParamsTest, ManualModelParametersHideTheReferencePageAndBackRecalculates)
{
    auto d = Open();
    EXPECT_TRUE(d->AutoCalcChosen);
    EXPECT_TRUE(d->ParamSheetVisible);
    EXPECT_FALSE(Row(d->ModelEditors, "U0").ValueEnabled);
    d->ActivePage = TElementParams::pgCalcSheet;

    d->SetAutoCalcChosen(false);  // "Задаются вручную"
    EXPECT_TRUE(d->RadioButton1Chosen);
    EXPECT_FALSE(d->ParamSheetVisible);
    EXPECT_TRUE(Row(d->ModelEditors, "U0").ValueEnabled);
    Row(d->ModelEditors, "U0").ValueText = "650";
    Row(d->ModelEditors, "U0").GainIndex = 0;  // мВ

    const int calculations = r->Calculations;
    d->SetAutoCalcChosen(true);
    EXPECT_TRUE(d->ParamSheetVisible);
    EXPECT_EQ(r->Calculations, calculations + 1);
    EXPECT_EQ(Row(d->ModelEditors, "U0").ValueText, "0.7");
    EXPECT_EQ(Row(d->ModelEditors, "U0").GainIndex, 1);

    // Typed by hand and taken on OK.
    d->SetAutoCalcChosen(false);
    Row(d->ModelEditors, "U0").ValueText = "650";
    Row(d->ModelEditors, "U0").GainIndex = 0;
    ASSERT_TRUE(d->FormCloseQuery());
    EXPECT_FALSE(r->AutoCalc);
    EXPECT_DOUBLE_EQ(P("U0").Value, 0.65);
    EXPECT_EQ(P("U0").Gain, 0);
}

TEST_F(ElementParamsTest, ARefusedCalculationKeepsTheDialogOpen)
{
    auto d = Open();
    Row(d->RefEditors, "Iпр").ValueText = "0";
    messages.Clear();
    EXPECT_FALSE(d->FormCloseQuery());
    EXPECT_EQ(messages.Texts(), TTexts{NoForwardCurrentText});
    EXPECT_FALSE(d->Accepted());
    Row(d->RefEditors, "Iпр").ValueText = "20";
    EXPECT_TRUE(d->FormCloseQuery());
    EXPECT_DOUBLE_EQ(P("Rу").Value, 100.0 / 0.00002);
}

TEST_F(ElementParamsTest, ModelRowsFollowTheChosenModelType)
{
    auto d = Open();
    EXPECT_EQ(d->Methods, (TTexts{"Пороговая", "Кусочно-линейная"}));
    EXPECT_EQ(d->MethodIndex, 0);
    EXPECT_EQ(RowNames(d->ModelEditors), (TTexts{"U0", "Rу"}));
    EXPECT_EQ(Row(d->ModelEditors, "Rу").Top, 28);
    const int generation = d->ModelEditorsGeneration;
    d->SelectMethod(1);
    d->MethodsListChange();
    EXPECT_EQ(r->ModelType, 1);
    EXPECT_EQ(RowNames(d->ModelEditors), (TTexts{"Rd", "Rу"}));
    EXPECT_GT(d->ModelEditorsGeneration, generation);
    // Rб / N = 1 кОм, shown in the row's own unit, Ом.
    EXPECT_EQ(Row(d->ModelEditors, "Rd").ValueText, "1000");
    EXPECT_EQ(Row(d->ModelEditors, "Rd").GainIndex, 0);
}

TEST_F(ElementParamsTest, AModelTypeBeyondTheNamedOnesIsKept)
{
    r->ModelType = 2;
    r->AutoCalc = false;
    auto d = Open();
    EXPECT_EQ(d->MethodIndex, -1);
    EXPECT_EQ(RowNames(d->ModelEditors), (TTexts{"Rd", "Rу"}));
    d->FormShow();
    EXPECT_EQ(d->ActivePage, TElementParams::pgCalcSheet);
    EXPECT_EQ(d->Focus.Control, TFocusRequest::fcMethodsList);
    EXPECT_FALSE(d->ParamSheetVisible);
    Row(d->ModelEditors, "Rd").ValueText = "47";
    ASSERT_TRUE(d->FormCloseQuery());
    EXPECT_EQ(r->ModelType, 2);
    EXPECT_EQ(P("Rd").Value, 47.0);
    // Choosing a named type takes it.
    auto again = Open();
    again->SelectMethod(0);
    ASSERT_TRUE(again->FormCloseQuery());
    EXPECT_EQ(r->ModelType, 0);
}

TEST_F(ElementParamsTest, CancelPutsTheElementBackAsItWasOpened)
{
    UseFixtureDatabase();
    r->ManualEntry = true;
    r->TypeMark = "old";
    P("Rб").Gain = 9;  // as a file may hold it
    const TElementParamsState before = SaveElementParams(*r);
    auto d = Open();
    Row(d->RefEditors, "Rб").ValueText = "3.3";
    d->SelectMethod(1);
    d->MethodsListChange();
    d->SelectType(1);
    d->TypeListClick();  // stores the type's values into the element at once
    d->SetAutoCalcChosen(false);
    d->SetManualEntryChecked(false);
    d->CalcSheetEnter();
    EXPECT_FALSE(SaveElementParams(*r) == before);
    d->Cancel();
    EXPECT_TRUE(SaveElementParams(*r) == before);
    EXPECT_EQ(r->TypeMark, "old");
    EXPECT_EQ(P("Rб").Gain, 9);
    EXPECT_EQ(r->ModelType, 0);
    EXPECT_TRUE(r->AutoCalc);
    EXPECT_TRUE(r->ManualEntry);
}

TEST_F(ElementParamsTest, EditParamsRunsTheInstalledDialogAndCancelLeavesNoTrace)
{
    EXPECT_FALSE(EditElementParams(*r));  // no window: nothing to show

    int shown = 0;
    scheme.Dialogs.Set<TElementParams>([&](TElementParams& d) {
        ++shown;
        d.FormShow();
        Row(d.RefEditors, "N").ValueText = "2";
        return d.FormCloseQuery();
    });
    EXPECT_TRUE(EditElementParams(*r));
    EXPECT_EQ(P("N").Value, 2.0);
    EXPECT_DOUBLE_EQ(P("U0").Value, 1.4);

    // Opened and accepted without a change: nothing changed.
    scheme.Dialogs.Set<TElementParams>([&](TElementParams& d) { return d.FormCloseQuery(); });
    EXPECT_FALSE(EditElementParams(*r));

    // Closed with Cancel after values were stored on the way.
    scheme.Dialogs.Set<TElementParams>([&](TElementParams& d) {
        Row(d.RefEditors, "N").ValueText = "5";
        d.CalcSheetEnter();
        EXPECT_EQ(P("N").Value, 5.0);
        return false;
    });
    EXPECT_FALSE(EditElementParams(*r));
    EXPECT_EQ(P("N").Value, 2.0);
    EXPECT_DOUBLE_EQ(P("U0").Value, 1.4);
    EXPECT_EQ(shown, 1);
}

TEST_F(ElementParamsTest, AKindWithoutModelOrDatabaseShowsOnlyItsRows)
{
    TTestResistor* resistor = CreateResistor(scheme, 10, 10);
    auto d = Open(resistor);
    EXPECT_FALSE(d->CalcSheetVisible);
    EXPECT_FALSE(d->DataBasePanelVisible);
    EXPECT_FALSE(d->MethodsPanelVisible);
    EXPECT_FALSE(d->IniFile.has_value());
    EXPECT_TRUE(d->ModelEditors.empty());
    ASSERT_EQ(d->RefEditors.size(), 1u);
    d->FormShow();
    EXPECT_EQ(d->ActivePage, TElementParams::pgParamSheet);
    EXPECT_EQ(d->Focus.Control, TFocusRequest::fcValueEdit);
    EXPECT_EQ(d->Focus.Editor, d->RefEditors[0].get());
    d->RefEditors[0]->ValueText = "4.7";
    ASSERT_TRUE(d->FormCloseQuery());
    EXPECT_EQ(resistor->FindParam("R")->Value, 4700.0);
    // Nothing the dialog did not show is touched.
    EXPECT_TRUE(resistor->AutoCalc);
    EXPECT_EQ(resistor->TypeMark, "");
}

} // namespace
