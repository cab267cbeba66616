#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ElementBlock.h"
#include "KindForms.h"
#include "MachineRun.h"
#include "framework/TConnector.h"
#include "framework/TElementImage.h"
#include "framework/TInfoOutput.h"
#include "machines/TAtd.h"
#include "machines/TAtdpet.h"
#include "machines/TIadd.h"
#include "machines/TSelsinRes.h"
#include "platform/TStringList.h"

namespace {

class InductionKindsTest : public MachineTest {};

struct TKindCase {
    const TElementKind* Kind;
    const char* DataBase;
    int Choices;
    const char* LastChoice;
    TPlace Image, Output;
    std::vector<TPlace> Terminals;
};

const TKindCase KindCases[] = {
    {&AtdKind, "Atds", 9, "Ток рот.обм.c, А", {"Image", 8, 0, 79, 47}, {"Output", 80, 17, -1, 14},
     {{"Connector_A", 4, 12, -1, -1}, {"Connector_B", 4, 20, -1, -1}, {"Connector_C", 4, 28, -1, -1}}},
    {&AtdpetKind, "Atdpet", 9, "Ток рот.обм.c, А", {"Image", 4, 4, 53, 64}, {"Output", 56, 28, -1, -1},
     {{"Connector_A", 16, 0, 4, 9}, {"Connector_B", 24, 0, -1, -1}, {"Connector_C", 32, 0, -1, -1},
      {"Connector_rA", 16, 64, -1, -1}, {"Connector_rB", 24, 64, -1, -1}, {"Connector_rC", 32, 64, -1, -1}}},
    {&IaddKind, "Iadds", 8, "Ток рот.обм.v, А", {"Image", -8, 0, 90, 50}, {"Output", 77, 18, -1, -1},
     {{"Connector1", 0, 9, -1, -1}, {"Connector2", 0, 16, 9, 9}, {"Connector3", 0, 23, -1, -1},
      {"Connector4", 0, 30, -1, -1}}},
    {&SelsinResKind, "SelsinRess", 7, "Угол рад.", {"Image", 32, 16, 63, 89}, {"Output", 88, 52, -1, -1},
     {{"Connector_a", 47, 87, -1, -1}, {"Connector_b", 55, 93, -1, -1}, {"Connector_c", 62, 100, -1, -1},
      {"Connector_A1", 53, 19, -1, -1}, {"Connector_A2", 58, 12, -1, -1}}},
};

TEST_F(InductionKindsTest, KindsCarryTheirTablesAndForms)
{
    for (const TKindCase& c : KindCases) {
        SCOPED_TRACE(c.Kind->ClassName);
        TBaseElement* e = CreateElement(Scheme, *c.Kind);
        EXPECT_STREQ(e->DataBase, c.DataBase);
        EXPECT_STREQ(e->ModelNames[5], "Модель суммарного момента ");
        EXPECT_EQ(e->ModelNames[6], nullptr);
        const TParameter* vv = e->FindParam("vv");
        EXPECT_STREQ(vv->Def->Units[c.Choices - 1].Prefix, c.LastChoice);
        EXPECT_EQ(vv->Def->Units[c.Choices].Prefix, nullptr);
        EXPECT_STREQ(vv->Def->Units[3].Prefix, "М вращ.,H м  ");
        EXPECT_STREQ(e->FindParam("W")->Def->Units[0].Prefix, "рад/с   ");
        EXPECT_STREQ(e->FindParam("Rad")->Def->Units[0].Prefix, "рад     ");
        EXPECT_STREQ(e->FindParam("LLL")->Def->Units[0].Prefix, "        ");
        EXPECT_STREQ(e->FindParam("Mu")->Def->Units[0].Prefix, "Н м/рад ");
        EXPECT_EQ(e->FindParam("Wnom")->Value, 270.0);
        EXPECT_EQ(e->FindParam("Jd")->Value, 5e-05);
        ExpectPlace(e->Image, c.Image);
        ExpectPlace(dynamic_cast<TProducer*>(e)->Output, c.Output);
        for (const TPlace& t : c.Terminals)
            ExpectPlace(Child(*e, t.Name), t);
        EXPECT_NE(e->GetBranches(), nullptr);
    }
    TBaseElement* atd = CreateElement(Scheme, AtdKind);
    // The Latin o of the stator resistance's caption.
    EXPECT_STREQ(atd->FindParam("Rc")->Def->Description, "Сопротивление обмот\x6f\xd0\xba статора");
}

// The sum model uses rows its page does not show: they all go into the file and come back.
TEST_F(InductionKindsTest, LoadRowsSurviveTheFileUnderTheSumModel)
{
    for (const TKindCase& c : KindCases) {
        SCOPED_TRACE(c.Kind->ClassName);
        TBaseElement* e = CreateElement(Scheme, *c.Kind);
        e->ModelType = 5;
        // Reference rows go into the file when entered by hand.
        e->ManualEntry = true;
        e->FindParam("Mc")->Value = 0.3;
        e->FindParam("Ms")->Value = 0.1;
        e->FindParam("M")->Value *= 0.5;
        auto* copy = Reloaded(*e, *c.Kind);
        EXPECT_EQ(copy->ModelType, 5);
        ASSERT_EQ(copy->ParamCount, e->ParamCount);
        for (int i = 0; i < e->ParamCount; ++i)
            EXPECT_EQ(copy->Params[i].Value, e->Params[i].Value) << e->Params[i].Def->Name;
    }
}

struct TRefusalCase {
    const TElementKind* Kind;
    const char* Param;
    double Value;
    const char* Expected; // null: the run may start
};

const TRefusalCase RefusalCases[] = {
    {&AtdKind, "M", 0.003, "Асинхронный трехфазный (элемент 0): параметр M слишком велик: матрица индуктивностей обмоток не положительно определена."},
    {&AtdKind, "M", 0.0019, nullptr},
    {&AtdKind, "Rc", -1.0, "Асинхронный трехфазный (элемент 0): параметр Rc не может быть отрицательным."},
    {&AtdKind, "Lp", 0.0, "Асинхронный трехфазный (элемент 0): параметр Lp должен быть больше нуля."},
    {&AtdKind, "M", -0.001, "Асинхронный трехфазный (элемент 0): параметр M не может быть отрицательным."},
    {&AtdKind, "Jd", 0.0, "Асинхронный трехфазный (элемент 0): параметр Jd должен быть конечным числом больше нуля."},
    {&AtdpetKind, "M", 0.0045, "Асинхронный трехфазный c фазным ротором (элемент 0): параметр M слишком велик: матрица индуктивностей обмоток не положительно определена."},
    {&AtdpetKind, "Rp", 0.0, nullptr},
    {&IaddKind, "M", 0.11, "Асинхронный исполнительный двухфазный (элемент 0): параметр M слишком велик: матрица индуктивностей обмоток не положительно определена."},
    {&IaddKind, "M", 0.1, nullptr},
    {&IaddKind, "Lv", -0.06, "Асинхронный исполнительный двухфазный (элемент 0): параметр Lv должен быть больше нуля."},
    {&SelsinResKind, "M", 0.003, "Сельсин приёмник (элемент 0): параметр M слишком велик: матрица индуктивностей обмоток не положительно определена."},
    {&SelsinResKind, "M", 0.0, nullptr},
    {&SelsinResKind, "Jd", 0.0, "Сельсин приёмник (элемент 0): параметр Jd должен быть конечным числом больше нуля."},
    {&IaddKind, "Jd", -5e-5, "Асинхронный исполнительный двухфазный (элемент 0): параметр Jd должен быть конечным числом больше нуля."},
    {&SelsinResKind, "Rp", -20.0, "Сельсин приёмник (элемент 0): параметр Rp не может быть отрицательным."},
    {&IaddKind, "Rl", NAN, "Асинхронный исполнительный двухфазный (элемент 0): параметр Rl должен быть конечным числом."},
};

TEST_F(InductionKindsTest, StartRefusesWindingsThatCannotBe)
{
    for (const TRefusalCase& c : RefusalCases) {
        SCOPED_TRACE(std::string(c.Kind->ClassName) + " " + c.Param);
        while (!Scheme.Elements.Empty())
            Scheme.DestroyElement(Scheme.Elements[0]);
        TBaseElement* e = CreateElement(Scheme, *c.Kind);
        EXPECT_EQ(e->CheckBeforeRun(), "");
        e->FindParam(c.Param)->Value = c.Value;
        EXPECT_EQ(e->CheckBeforeRun(), c.Expected ? c.Expected : "");
    }
}

} // namespace
