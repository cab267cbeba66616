#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "FixtureKinds.h"
#include "SchemeChecks.h"
#include "SchemeBuilder.h"
#include "framework/TConnector.h"
#include "framework/TElectricLine.h"
#include "framework/TInfoInput.h"
#include "framework/TInfoOutput.h"
#include "framework/TScheme.h"
#include "platform/RecordingMessages.h"
#include "platform/TStringList.h"

namespace {

using TLines = std::vector<std::string>;

TLines Saved(TBaseElement& e)
{
    TStringList lines;
    e.SaveToStrings(lines);
    return lines.Lines;
}

// Reads a block into a fresh element of the kind; returns the next line's index.
int Load(TBaseElement& e, const TLines& block)
{
    TStringList lines;
    lines.Lines = block;
    return e.LoadFromStrings(std::strchr(lines[0].c_str(), ':'), lines, 0);
}

TEST(ElementBlockTest, HeaderAndParameterLinesAsTheKindHasThem)
{
    TScheme scheme;
    TTestResistor* r = CreateResistor(scheme, 40, 60);
    EXPECT_EQ(Saved(*r), (TLines{"TestResistor:40,60,0,0,0", " R=1000,1"}));
    r->SetAngle(90);
    r->SetXFlip(true);
    r->FindParam("R")->Value = 2200;
    EXPECT_EQ(Saved(*r), (TLines{"TestResistor:40,60,90,1,0", " R=2200,1"}));

    auto* d = Create<TTestDiode>(scheme, "TTestDiode");
    d->SetBounds(10, 20, d->Width(), d->Height());
    // With a database and ManualEntry off the reference values come from the database;
    // with AutoCalc on the model values come from CalculateModel.
    EXPECT_EQ(Saved(*d), (TLines{"TestDiode:10,20,0,0,0,1(0,)[0]"}));
    d->ManualEntry = true;
    d->AutoCalc = false;
    d->ModelType = 1;
    d->TypeMark = "Д-1";
    // Model type 1: the rows whose mask has bit 1 (Ud with 2, Rs with -1), not Rd (1) or K (0).
    EXPECT_EQ(Saved(*d), (TLines{"TestDiode:10,20,0,0,0,0(1,Д-1)[1]", " Uобр=100,0", " I=1", " Ud=0.7", " Rs=5"}));
}

TEST(ElementBlockTest, ReadingBackGivesTheSameElement)
{
    TScheme scheme;
    TTestResistor* r = CreateResistor(scheme, 40, 60);
    r->SetAngle(270);
    r->SetYFlip(true);
    r->FindParam("R")->Value = 4.7e-3;
    r->FindParam("R")->Gain = 0;
    TTestResistor* copy = Create<TTestResistor>(scheme, "TTestResistor");
    EXPECT_EQ(Load(*copy, Saved(*r)), 2);
    EXPECT_EQ(Saved(*copy), Saved(*r));
    EXPECT_EQ(copy->BoundsRect(), r->BoundsRect());
    EXPECT_EQ(copy->Connector1->BoundsRect(), r->Connector1->BoundsRect());
}

TEST(ElementBlockTest, OptionalHeaderPartsAndTheDatabase)
{
    TRecordingMessageService messages;
    TScopedMessageService scope(messages);
    TScheme scheme;
    scheme.DataBaseFolder = ZEM_FIXTURES "/framework";
    struct Case {
        const char* header;
        bool autoCalc, manual;
        const char* mark;
        int modelType;
        double u;  // Uобр afterwards
        int gain;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"TestDiode:10,20,0,0,0,1(1,KD102)[1]", true, true, "KD102", 1, 100.0, 0, {}},
        // ManualEntry off: the type is looked up; its unknown key is reported.
        {"TestDiode:10,20,0,0,0,1(0,KD102)[1]", true, false, "KD102", 1, 250.0, 1,
         {"Компонент TestDiode не содержит параметра Foo!"}},
        {"TestDiode:10,20,0,0,0,0(0,NOPE)", false, false, "", 0, 100.0, 0,
         {"Тип NOPE отсутствует в базе данных \"TestDiodes\"!"}},
        // The type text ends at the first ')'.
        {"TestDiode:10,20,0,0,0,1(1,AB)C)[1]", true, true, "AB", 0, 100.0, 0, {}},
        // A model type the kind does not have.
        {"TestDiode:10,20,0,0,0,1(1,X)[7]", true, true, "X", 0, 100.0, 0, {}},
        {"TestDiode:10,20", true, false, "", 0, 100.0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        messages.Clear();
        auto* d = Create<TTestDiode>(scheme, "TTestDiode");
        const int before = d->Calculations;
        EXPECT_EQ(Load(*d, {c.header}), 1);
        EXPECT_EQ(d->Left(), 10);
        EXPECT_EQ(d->AutoCalc, c.autoCalc);
        EXPECT_EQ(d->ManualEntry, c.manual);
        EXPECT_EQ(d->TypeMark, c.mark);
        EXPECT_EQ(d->ModelType, c.modelType);
        EXPECT_DOUBLE_EQ(d->FindParam("Uобр")->Value, c.u);
        EXPECT_EQ(d->FindParam("Uобр")->Gain, c.gain);
        EXPECT_EQ(messages.Texts(), c.texts);
        EXPECT_GT(d->Calculations, c.autoCalc ? before : before - 1);
        scheme.DestroyElement(d);
    }
}

TEST(ElementBlockTest, ParameterLinesEndAtTheFirstLineWithoutBlank)
{
    TRecordingMessageService messages;
    TScopedMessageService scope(messages);
    TScheme scheme;
    TTestResistor* r = Create<TTestResistor>(scheme, "TTestResistor");
    const TLines block{"TestResistor:5,6,0,0,0", " R=2200,1", " Bad=1", " no equals sign", " R=", "Next:1,1,0,0,0"};
    EXPECT_EQ(Load(*r, block), 5);
    EXPECT_DOUBLE_EQ(r->FindParam("R")->Value, 0.0);  // the last line wins, with no number
    EXPECT_EQ(r->FindParam("R")->Gain, 1);
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"Компонент TestResistor не содержит параметра Bad!",
                                                          "Ошибка загрузки параметров: строка без \"=\" пропущена (строка 4)"}));
    EXPECT_EQ(Load(*r, {"TestResistor:5,6,0,0,0", " R=10", "EOE"}), 2);
}

TEST(LinkLineTest, TerminalsAndInputsComeBackWithTheirWiresAndSources)
{
    TScheme scheme;
    TTestResistor* r1 = CreateResistor(scheme, 100, 100);
    TTestResistor* r2 = CreateResistor(scheme, 300, 160);
    ConnectTerminals(r1->Connector2, r2->Connector1);  // wires 0..2
    auto* splitter = Create<TTestSplitter>(scheme, "TTestSplitter");
    splitter->SetBounds(100, 400, splitter->Width(), splitter->Height());
    auto* sink = Create<TTestSink>(scheme, "TTestSink");
    sink->SetBounds(300, 400, sink->Width(), sink->Height());
    auto* sum = Create<TTestSum>(scheme, "TTestSum");
    sum->SetBounds(500, 400, sum->Width(), sum->Height());
    sink->Input->SetSource(splitter->Out2);
    sum->Input2->SetSource(splitter->Out1);

    const TWritten written = Write(scheme);
    // Free terminals and inputs leave empty fields; a second output is written ":1".
    EXPECT_EQ(written.Links, (TLines{",0", "2,", "", "2:1", ",2:0"}));

    TScheme copy;
    Read(copy, written);
    const TWritten again = Write(copy);
    EXPECT_EQ(again.Wires, written.Wires);
    EXPECT_EQ(again.Joins, written.Joins);
    EXPECT_EQ(again.Blocks, written.Blocks);
    EXPECT_EQ(again.Links, written.Links);
    EXPECT_EQ(WiringFaults(copy), std::vector<std::string>{});
    EXPECT_EQ(NetFaults(copy), std::vector<std::string>{});
    auto* r1copy = dynamic_cast<TTestResistor*>(copy.Elements[0]);
    auto* r2copy = dynamic_cast<TTestResistor*>(copy.Elements[1]);
    EXPECT_EQ(r1copy->Connector2->GetNodeID(), 0);
    EXPECT_EQ(r2copy->Connector1->GetNodeID(), 0);
    EXPECT_EQ(r1copy->Connector1->GetNodeID(), -1);
}

TEST(LinkLineTest, DamagedLinkLinesLinkNothingAndDoNotFail)
{
    TScheme scheme;
    TTestResistor* r = CreateResistor(scheme, 100, 100);
    auto* sink = Create<TTestSink>(scheme, "TTestSink");
    auto* splitter = Create<TTestSplitter>(scheme, "TTestSplitter");
    new TElectricLine(scheme, {152, 116}, false, 40);
    TStringList lines;
    const struct {
        TBaseElement* element;
        const char* text;
    } cases[] = {
        {r, "7,0"},            // no wire 7 for the first terminal, wire 0 for the second
        {r, "x,y"},            // no digits
        {sink, "9"},           // no element 9
        {sink, "0"},           // an element without outputs
        {sink, "2:5"},         // no output 5
        {sink, "99999999999"}, // out of every range
        {r, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.element->LoadLinks(c.text, lines, 3), 4);
        EXPECT_FALSE(r->Connector1->IsConnected());
        EXPECT_FALSE(sink->Input->IsConnected());
    }
    EXPECT_TRUE(r->Connector2->IsConnected());  // "7,0": the second field was good
    sink->LoadLinks("2:1", lines, 0);
    EXPECT_EQ(sink->Input->GetSource(), splitter->Out2);
}

} // namespace
