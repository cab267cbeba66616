#include <gtest/gtest.h>

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "blocks/Tjunction.h"
#include "blocks/Ttransferfunction.h"
#include "editor/TSchemeFile.h"
#include "editor/TPalette.h"
#include "FixtureKinds.h"
#include "SchemeBuilder.h"
#include "SchemeChecks.h"
#include "framework/TConnector.h"
#include "framework/TElectricLine.h"
#include "framework/TInfoInput.h"
#include "framework/TInfoOutput.h"
#include "framework/TNode.h"
#include "framework/TScheme.h"
#include "platform/FileIO.h"
#include "platform/RecordingMessages.h"
#include "platform/TStringList.h"
#include "simulation/TSimulator.h"

namespace {

using TLines = std::vector<std::string>;

// The fixture kinds (one with every optional header part and a database, one with two
// outputs) beside the kinds of the palette.
const TElementKinds& Kinds()
{
    static const TElementKinds kinds = [] {
        TElementKinds k = FixtureKinds();
        RegisterPaletteKinds(k);
        return k;
    }();
    return kinds;
}

TLines Written(TScheme& scheme)
{
    TStringList lines;
    SaveSchemeToStrings(scheme, lines);
    return lines.Lines;
}

void Read(TScheme& scheme, const TLines& lines)
{
    TStringList list;
    list.Lines = lines;
    scheme.DataBaseFolder = ZEM_FIXTURES "/framework";
    LoadSchemeFromStrings(scheme, list, Kinds());
}

// The nets as groups of terminals, each terminal named "element.terminal" and each net
// numbered by its first terminal, so that schemes whose nets were made in another order
// compare equal; a free terminal is -1.
std::map<std::string, int> NetsOfTerminals(TScheme& scheme)
{
    std::map<std::string, int> nets;
    std::map<int, int> renumbered;
    for (TBaseElement* e : scheme.Elements)
        for (TConnector* t : e->Connectors) {
            const int node = t->GetNodeID();
            const int net = node < 0 ? -1 : renumbered.try_emplace(node, static_cast<int>(renumbered.size())).first->second;
            nets[std::to_string(scheme.Elements.IndexOf(e)) + "." + std::to_string(e->Connectors.IndexOf(t))] = net;
        }
    return nets;
}

std::string TempPath(const std::string& name)
{
    return ::testing::TempDir() + "scheme_file_" + std::to_string(getpid()) + "_" + name;
}

class SchemeFileTest : public ::testing::Test {
protected:
    SchemeFileTest() : Scope(Messages) {}

    template <class T>
    T* Put(const char* className, int left, int top)
    {
        auto* e = dynamic_cast<T*>(CreateNamedElement(Scheme, className, Kinds()));
        e->SetBounds(left, top, e->Width(), e->Height());
        return e;
    }

    // Every feature of the file: orientations and mirror states, values and unit choices,
    // a kind with a database and ManualEntry off, model types, wires joined end to end and
    // at a junction, terminal joins, signal links with a second output pin, a four-input
    // junction and a transfer function.
    void BuildFullScheme(TScheme& s)
    {
        s.DataBaseFolder = ZEM_FIXTURES "/framework";
        TSimulator& sim = s.Simulator();
        sim.T = 0.25;
        sim.h = 2.5e-6;
        sim.GS = 0.001;
        auto* r1 = dynamic_cast<TBaseElement*>(CreateNamedElement(s, "TResistor", Kinds()));
        r1->SetBounds(100, 100, r1->Width(), r1->Height());
        r1->FindParam("R")->Value = 4700;
        r1->FindParam("R")->Gain = 0;
        auto* r2 = dynamic_cast<TBaseElement*>(CreateNamedElement(s, "TResistor", Kinds()));
        r2->SetBounds(300, 180, r2->Width(), r2->Height());
        r2->SetAngle(90);
        r2->SetXFlip(true);
        auto* fromDb = dynamic_cast<TTestDiode*>(CreateNamedElement(s, "TTestDiode", Kinds()));
        fromDb->SetBounds(100, 300, fromDb->Width(), fromDb->Height());
        fromDb->LoadTypeFromDatabase("KD102");
        auto* manual = dynamic_cast<TTestDiode*>(CreateNamedElement(s, "TTestDiode", Kinds()));
        manual->SetBounds(400, 300, manual->Width(), manual->Height());
        manual->SetYFlip(true);
        manual->ManualEntry = true;
        manual->AutoCalc = false;
        manual->ModelType = 1;
        manual->TypeMark = "Д-1";
        manual->FindParam("Ud")->Value = 0.65;
        ConnectTerminals(r1->Connectors[1], r2->Connectors[0]);
        ConnectTerminals(fromDb->Connectors[1], manual->Connectors[0]);
        // A wire drawn from a third resistor's terminal up onto the middle of wire 0.
        TTestView view;
        s.View = &view;
        auto* r3 = dynamic_cast<TBaseElement*>(CreateNamedElement(s, "TResistor", Kinds()));
        const TPoint offset = r3->Connectors[0]->GetLink() - TPoint{r3->Left(), r3->Top()};
        const TPoint middle = s.Lines[0]->StartPoint() + TPoint{s.Lines[0]->Length() / 2, 0};
        r3->SetBounds(middle.x - offset.x, 250, r3->Width(), r3->Height());
        DrawWire(s, r3->Connectors[0], middle);
        s.View = nullptr;

        auto* splitter = dynamic_cast<TTestSplitter*>(CreateNamedElement(s, "TTestSplitter", Kinds()));
        splitter->SetBounds(100, 500, splitter->Width(), splitter->Height());
        auto* sum = dynamic_cast<TJunction*>(CreateNamedElement(s, "TSummingJunction", Kinds()));
        sum->SetBounds(300, 500, sum->Width(), sum->Height());
        sum->AddInput();
        sum->AddInput();
        auto* tf = dynamic_cast<TTransferFunction*>(CreateNamedElement(s, "TTransferFunction", Kinds()));
        tf->SetBounds(500, 500, tf->Width(), tf->Height());
        tf->K = 2.5;
        tf->Num = *TTransferFunction::ParseCoefficients("1 0.5");
        tf->Den = *TTransferFunction::ParseCoefficients("0.001 0.3 1");
        tf->IC = *TTransferFunction::ParseCoefficients("0.25 -1");
        auto* plotter = dynamic_cast<TBaseElement*>(CreateNamedElement(s, "TPlotter", Kinds()));
        plotter->SetBounds(700, 500, plotter->Width(), plotter->Height());
        LinkPins(splitter->Out2, sum->InfoInputs[0]);
        LinkPins(splitter->Out1, sum->InfoInputs[3]);
        LinkPins(sum->InfoOutputs[0], tf->InfoInputs[0]);
        LinkPins(tf->InfoOutputs[0], plotter->InfoInputs[0]);
    }

    TRecordingMessageService Messages;
    TScopedMessageService Scope;
    TScheme Scheme;
};

TEST_F(SchemeFileTest, AnEmptySchemeWritesTheSectionsOnly)
{
    Scheme.Modified = 1;
    const std::string path = TempPath("empty.tmv");
    ASSERT_TRUE(SaveScheme(Scheme, path));
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(path, bytes));
    EXPECT_EQ(bytes, "Tor_Mavix Ver 1.0\r\nT=1\r\nh=1E-5\r\npr=1E-7\r\nTNC=1E-6\r\nGS=0.01\r\n"
                     "Lines:\r\nEOL\r\nConnections:\r\nEOC\r\nEOE\r\nEOT\r\n");
    EXPECT_EQ(Scheme.Modified, 0);
    std::remove(path.c_str());
}

TEST_F(SchemeFileTest, EveryFeatureReadsBackByteForByte)
{
    BuildFullScheme(Scheme);
    ASSERT_EQ(WiringFaults(Scheme), TLines{});
    const TLines first = Written(Scheme);
    // The parts the round trip must not lose are in the file at all.
    const std::string text = [&] {
        std::string t;
        for (const std::string& l : first)
            t += l + "\n";
        return t;
    }();
    for (const char* part : {"T=0.25\n", "h=2.5E-6\n", "Resistor:300,180,90,1,0\n", " R=4700,0\n",
                             "TestDiode:100,300,0,0,0,1(0,KD102)[0]\n", "TestDiode:400,300,0,0,1,0(1,Д-1)[1]\n",
                             " Ud=0.65\n", "#4\n", "K=2.5\n", "Num=1 0.5\n", "Den=0.001 0.3 1\n", "IC=0.25 -1\n",
                             "\n5:1,,,5:0\n"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;

    for (const char* locale : {"C", "ru_RU.UTF-8"}) {
        SCOPED_TRACE(locale);
        if (!std::setlocale(LC_ALL, locale))
            GTEST_SKIP() << locale << " is not available (scripts/setup.sh generates it)";
        TScheme copy;
        Messages.Clear();
        Read(copy, first);
        // The fixture database holds a key the kind does not have.
        EXPECT_EQ(Messages.Texts(), TLines{"Компонент TestDiode не содержит параметра Foo!"});
        Messages.Clear();
        EXPECT_EQ(Written(copy), first);
        EXPECT_EQ(WiringFaults(copy), TLines{});
        EXPECT_EQ(NetFaults(copy), TLines{});
        EXPECT_EQ(NetsOfTerminals(copy), NetsOfTerminals(Scheme));
        // The database type's values came from the database, not from the file.
        EXPECT_DOUBLE_EQ(copy.Elements[2]->FindParam("Uобр")->Value, 250.0);
        EXPECT_EQ(copy.Elements[6]->InfoInputs.Count(), 4);
        std::setlocale(LC_ALL, "C");
    }
}

TEST_F(SchemeFileTest, JoinsOfAWireMovedOffATerminalReadBackAsTheSameNets)
{
    auto* r1 = Put<TBaseElement>("TResistor", 100, 100);
    auto* r2 = Put<TBaseElement>("TResistor", 300, 100);
    auto* r3 = Put<TBaseElement>("TResistor", 300, 300);
    ConnectTerminals(r1->Connectors[1], r2->Connectors[0]);
    ConnectTerminals(r2->Connectors[1], r3->Connectors[0]);
    // Moving the middle resistor sideways takes the straight wire along, off r1's terminal.
    r2->SetSelected(true);
    Scheme.MoveSelected(0, 37);
    Scheme.ClearSelection();
    const auto nets = NetsOfTerminals(Scheme);
    ASSERT_EQ(nets.at("0.1"), nets.at("1.0"));

    TScheme copy;
    Read(copy, Written(Scheme));
    EXPECT_EQ(NetsOfTerminals(copy), nets);
    EXPECT_EQ(NetFaults(copy), TLines{});
    EXPECT_EQ(Written(copy), Written(Scheme));
}

TEST_F(SchemeFileTest, WireJoinsAreTakenWhereTheEndsMeetWhateverTheRecordOrder)
{
    // Wire 0 runs right from (100,102) to (200,102); wire 1 runs down from wire 0's right
    // end; wire 2 lies apart. The records claim a join of wire 0's left end to wire 2 and
    // of wire 2 to wire 1, which do not touch.
    const TLines wires{"100,100,0,100", "198,102,1,80", "400,400,0,50"};
    const std::vector<TLines> orders{
        {"0,3,2", "1,1,0", "2,0,2"},
        {"2,0,2", "1,1,0", "0,3,2"},
        {"1,1,0", "0,3,2", "2,0,2"},
    };
    for (const TLines& joins : orders) {
        SCOPED_TRACE(joins[0]);
        Messages.Clear();
        TLines file{"Tor_Mavix Ver 1.0", "Lines:"};
        file.insert(file.end(), wires.begin(), wires.end());
        file.push_back("EOL");
        file.push_back("Connections:");
        file.insert(file.end(), joins.begin(), joins.end());
        for (const char* tail : {"EOC", "EOE", "EOT"})
            file.push_back(tail);
        TScheme s;
        Read(s, file);
        ASSERT_EQ(s.Lines.Count(), 3);
        EXPECT_EQ(s.Lines[0]->End1, nullptr);
        EXPECT_EQ(s.Lines[0]->End2, s.Lines[1]);
        EXPECT_EQ(s.Lines[1]->End1, s.Lines[0]);
        EXPECT_EQ(s.Lines[2]->End1, nullptr);
        EXPECT_EQ(s.Lines[2]->End2, nullptr);
        EXPECT_EQ(s.Lines[0]->Node, s.Lines[1]->Node);
        EXPECT_NE(s.Lines[2]->Node, s.Lines[1]->Node);
        EXPECT_EQ(WiringFaults(s), TLines{});
        EXPECT_EQ(Messages.Texts(),
                  TLines{"Ошибка загрузки соединений: соединение не на концах линий пропущено (строка " +
                         std::to_string(joins[0] == "1,1,0" ? 9 : 8) + ", всего 2)"});
        TScheme again;
        Read(again, Written(s));
        EXPECT_EQ(Written(again), Written(s));
    }
}

TEST_F(SchemeFileTest, ThePartsMessagesForAMissingSectionAndHowReadingGoesOn)
{
    struct Case {
        TLines File;
        TLines Texts;  // "caption|text"
        int Wires, Elements;
    };
    const Case cases[] = {
        // No "Lines:": the connections are looked for two lines on.
        {{"Tor_Mavix Ver 1.0", "T=2", "Wires:", "EOL", "Connections:", "EOC", "Step:10,10,0,0,0", "EOE", "", "EOT"},
         {"Ошибка|Ошибка загрузки линий"}, 0, 1},
        // No "Connections:": the element blocks start two lines on.
        {{"Tor_Mavix Ver 1.0", "Lines:", "10,10,0,40", "EOL", "Joins:", "0,0,0", "Step:10,10,0,0,0", "EOE", "", "EOT"},
         {"Ошибка|Ошибка загрузки соединений"}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File[2]);
        Messages.Clear();
        TScheme s;
        Read(s, c.File);
        TLines texts;
        for (const TRecordedMessage& m : Messages.Messages) {
            texts.push_back(m.Caption + "|" + m.Text);
            EXPECT_EQ(m.Flags, MB_ICONERROR);
        }
        EXPECT_EQ(texts, c.Texts);
        EXPECT_EQ(s.Lines.Count(), c.Wires);
        EXPECT_EQ(s.Elements.Count(), c.Elements);
    }
    EXPECT_DOUBLE_EQ(Scheme.Simulator().T, 1.0);
}

TEST_F(SchemeFileTest, DamagedFilesAreReadAsFarAsTheyGoAndReportedOnce)
{
    struct Case {
        const char* What;
        TLines File;
        TLines Texts;
        int Wires, Elements;
    };
    const std::string head = "Tor_Mavix Ver 1.0";
    const Case cases[] = {
        {"sections without their end markers", {head, "Lines:", "10,10,0,40", "Connections:", "0,0,0", "Step:10,10,0,0,0"},
         {"Ошибка загрузки линий: нет строки EOL (строка 4)", "Ошибка загрузки соединений: нет строки EOC (строка 6)",
          "Ошибка загрузки элементов: нет строки EOE (строка 7)", "Ошибка загрузки связей: нет строки EOT (строка 7)"},
         1, 1},
        {"coordinates at the integer limits",
         {head, "Lines:", "0,0,0,-2147483648", "2147483647,5,1,10", "5,5,0,2147483647", "20,20,1,-10", "EOL",
          "Connections:", "EOC", "Resistor:2147483647,2147483647,0,0,0", " R=5", "Resistor:-5,10,0,0,0",
          "Resistor:10,10,0,0,0", "EOE", "0,3", "", "0,3", "EOT"},
         {"Ошибка загрузки линий: линия вне поля схемы пропущена (строка 3, всего 3)",
          "Ошибка загрузки элементов: элемент вне поля схемы пропущен (строка 10, всего 2)",
          // The resistor's first terminal names a wire that was refused.
          "Ошибка загрузки связей: ссылка на несуществующую линию или выход пропущена (строка 17)"},
         1, 1},
        {"positions outside the lists and self-references",
         {head, "Lines:", "10,10,0,40", "EOL", "Connections:", "0,1,1", "7,1,0", "x", "0,-3,99999999999", "EOC",
          "Resistor:10,8,0,0,0", "Plotter:100,100,0,0,0", "EOE", "5,99999999999", "1", "EOT"},
         {"Ошибка загрузки соединений: соединение не на концах линий пропущено (строка 6, всего 4)",
          "Ошибка загрузки связей: ссылка на несуществующую линию или выход пропущена (строка 14, всего 2)"},
         1, 2},
        {"an input fed by an element without outputs and a line too many",
         {head, "Lines:", "EOL", "Connections:", "EOC", "Resistor:10,10,0,0,0", "Plotter:100,100,0,0,0", "EOE", "",
          "0", "", "EOT"},
         {"Ошибка загрузки связей: ссылка на несуществующую линию или выход пропущена (строка 10)",
          "Ошибка загрузки связей: строка без элемента пропущена (строка 11)"},
         0, 2},
        {"a parameter line without \"=\" and a type text without \")\"",
         {head, "Lines:", "EOL", "Connections:", "EOC", "Resistor:10,10,0,0,0", " R 5", " R=5",
          "TestDiode:10,50,0,0,0,1(1,KD102", "EOE", "EOT"},
         {"Ошибка загрузки параметров: строка без \"=\" пропущена (строка 7)",
          "Ошибка загрузки элементов: нет \")\" после типа элемента TestDiode (строка 9)"},
         0, 2},
        {"coefficients with trailing characters",
         {head, "Lines:", "EOL", "Connections:", "EOC", "TransferFunction:10,10,0,0,0", "K=2", "Num=1,5 2",
          "Den=0x10 1", "IC=", "EOE", ",", "EOT"},
         {"Ошибка загрузки блока TransferFunction: \"1,5\" не есть десятичное число, список Num пропущен (строка 8)",
          "Ошибка загрузки блока TransferFunction: \"0x10\" не есть десятичное число, список Den пропущен (строка 9)"},
         0, 1},
        {"absurd numbers",
         {head, "T=1e999", "h=-0", "GS=nan", "Lines:", "EOL", "Connections:", "EOC",
          "SummingJunction:10,10,99999999999,1,1#-5", "Step:10,10,0,0,0", " t=1e400,99999", "EOE", "", "", "EOT"},
         // A number beyond the double range is not read as infinity, which the next save
         // would write as "INF".
         {"Ошибка загрузки параметров: число вне диапазона вещественных чисел пропущено (строка 2, всего 2)"}, 0, 2},
        {"a transfer function's numbers beyond the double range",
         {head, "Lines:", "EOL", "Connections:", "EOC", "TransferFunction:10,10,0,0,0", "K=2e308", "Num=2e308",
          "Den=1 -1e999", "IC=", "EOE", "", "EOT"},
         {"Ошибка загрузки блока TransferFunction: число 2e308 вне диапазона вещественных чисел, коэффициент K пропущен "
          "(строка 7)",
          "Ошибка загрузки блока TransferFunction: число 2e308 вне диапазона вещественных чисел, список Num пропущен "
          "(строка 8)",
          "Ошибка загрузки блока TransferFunction: число -1e999 вне диапазона вещественных чисел, список Den пропущен "
          "(строка 9)"},
         0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Messages.Clear();
        TScheme s;
        Read(s, c.File);
        EXPECT_EQ(Messages.Texts(), c.Texts);
        EXPECT_EQ(s.Lines.Count(), c.Wires);
        EXPECT_EQ(s.Elements.Count(), c.Elements);
        EXPECT_EQ(WiringFaults(s, false), TLines{});
        EXPECT_EQ(NetFaults(s), TLines{});
        // What was read is a scheme that saves and reads back as itself.
        Messages.Clear();
        const TLines saved = Written(s);
        TScheme again;
        Read(again, saved);
        EXPECT_EQ(Written(again), saved);
    }
}

TEST_F(SchemeFileTest, ABlockOfAnUnknownKindIsSkippedWithItsLinesAndTheLinksStayMatched)
{
    const TLines file{"Tor_Mavix Ver 1.0", "Lines:", "EOL", "Connections:", "EOC",
                      "Step:10,10,0,0,0", " h=2",
                      "Mystery:40,10,0,0,0,1(1,X)[0]", " a=1", "K=3", "Num=1 2",
                      "Plotter:100,100,0,0,0",
                      "Nonesuch:5,5,0,0,0", "Plotter:200,100,0,0,0", "EOE",
                      "", "7", "0", "9", "0", "EOT"};
    Read(Scheme, file);
    EXPECT_EQ(Messages.Texts(), (TLines{"Ошибка создания элемента TMystery:\nКласс TMystery не найден",
                                        "Ошибка создания элемента TNonesuch:\nКласс TNonesuch не найден"}));
    ASSERT_EQ(Scheme.Elements.Count(), 3);
    TBaseElement* step = Scheme.Elements[0];
    // Each plotter gets its own line, which names the step; the lines of the skipped
    // blocks, which would name nothing, are passed over.
    EXPECT_EQ(Scheme.Elements[1]->InfoInputs[0]->GetSource(), step->InfoOutputs[0]);
    EXPECT_EQ(Scheme.Elements[2]->InfoInputs[0]->GetSource(), step->InfoOutputs[0]);
    EXPECT_DOUBLE_EQ(step->FindParam("h")->Value, 2.0);
}

// A kind whose run reads a model value that the file rule hides when AutoCalc is on.
class TDiodeWithHiddenRow : public TTestDiode {
public:
    using TTestDiode::TTestDiode;
    bool WritesExtraParam(int i) const override
    {
        const std::string name = Params[i].Def->Name;
        return name == "Rs" || name == "Uобр";
    }
};

TEST_F(SchemeFileTest, AKindWritesFurtherParameterLinesAfterTheRuleOnes)
{
    const TElementKind kind{"TDiodeWithHiddenRow", "TestDiode", &NewElement<TDiodeWithHiddenRow>,
                            FixtureKinds().Find("TTestDiode")->Form};
    TBaseElement* d = CreateElement(Scheme, kind);
    d->ManualEntry = true;
    d->FindParam("Rs")->Value = 7.5;
    TStringList lines;
    d->SaveToStrings(lines);
    // Uобр is already a reference line and is not written twice; Rs follows the rule's lines.
    EXPECT_EQ(lines.Lines, (TLines{"TestDiode:0,0,0,0,0,1(1,)[0]", " Uобр=100,0", " I=1", " Rs=7.5"}));
    auto* plain = dynamic_cast<TTestDiode*>(CreateNamedElement(Scheme, "TTestDiode", Kinds()));
    plain->LoadFromStrings(lines[0].c_str() + lines[0].find(':'), lines, 0);
    EXPECT_DOUBLE_EQ(plain->FindParam("Rs")->Value, 7.5);
}

} // namespace

namespace {

TLines Fixture(const std::string& name)
{
    TStringList lines;
    EXPECT_TRUE(lines.LoadFromFile(ZEM_FIXTURES "/scheme/" + name)) << name;
    return lines.Lines;
}

std::vector<double> Entries(const TMatrix<double>& v)
{
    std::vector<double> entries;
    for (int i = 0; i < v.Count(); ++i)
        entries.push_back(v(i));
    return entries;
}

// A key of its own that the transfer function does not know is passed over: the lines after
// it are the block's, and the next block and the link lines keep their places.
TEST_F(SchemeFileTest, ATransferFunctionPassesOverKeysItDoesNotKnow)
{
    struct Case {
        const char* File;
        double K;
        std::vector<double> Den;
    };
    // 1/(s + 1) with "Foo=3" after its keys; 2/(s + 4) with "Zeta=1" before its numerator.
    const Case cases[] = {{"tf_unknown_key.tmv", 1, {1, 1}}, {"tf_key_before_num.tmv", 2, {1, 4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        Messages.Clear();
        TScheme s;
        Read(s, Fixture(c.File));
        EXPECT_EQ(Messages.Texts(), TLines{});
        ASSERT_EQ(s.Elements.Count(), 3);
        auto* tf = dynamic_cast<TTransferFunction*>(s.Elements[1]);
        ASSERT_NE(tf, nullptr);
        EXPECT_EQ(tf->K, c.K);
        EXPECT_EQ(Entries(tf->Num), std::vector<double>{1});
        EXPECT_EQ(Entries(tf->Den), c.Den);
        EXPECT_EQ(tf->InfoInputs[0]->GetSource(), s.Elements[0]->InfoOutputs[0]);
        EXPECT_EQ(s.Elements[2]->Name, "Plotter");
        EXPECT_EQ(s.Elements[2]->InfoInputs[0]->GetSource(), tf->InfoOutputs[0]);
    }
}

// A number beyond the double range is refused with the line that holds it and never comes
// back as "INF"; the largest double itself is written so that it reads back.
TEST_F(SchemeFileTest, NumbersReadBackToTheSameDoubleAndOverflowIsRefused)
{
    TScheme s;
    Read(s, Fixture("tf_num_beyond_double.tmv"));
    EXPECT_EQ(Messages.Texts(), TLines{"Ошибка загрузки блока TransferFunction: число 2e308 вне диапазона вещественных "
                                       "чисел, список Num пропущен (строка 16)"});
    auto* tf = dynamic_cast<TTransferFunction*>(s.Elements[1]);
    ASSERT_NE(tf, nullptr);
    EXPECT_EQ(Entries(tf->Num), std::vector<double>{1});
    for (const std::string& line : Written(s))
        EXPECT_EQ(line.find("INF"), std::string::npos) << line;

    const double extremes[] = {1.7976931348623157e308, -1.7976931348623157e308, 2.2250738585072014e-308,
                               4.9406564584124654e-324, 0.1 + 0.2, 1.0 / 3};
    auto* r = CreateNamedElement(s, "TResistor", Kinds());
    tf->K = extremes[0];
    tf->Num = TMatrix<double>(static_cast<int>(std::size(extremes)), 1);
    for (int i = 0; i < tf->Num.Count(); ++i)
        tf->Num(i) = extremes[i];
    s.Simulator().T = extremes[4];
    Messages.Clear();
    for (double v : extremes) {
        SCOPED_TRACE(v);
        r->FindParam("R")->Value = v;
        tf->IC = TMatrix<double>(1, 1);
        tf->IC(0) = v;
        const TLines written = Written(s);
        TScheme copy;
        Read(copy, written);
        EXPECT_EQ(Messages.Texts(), TLines{});
        auto* back = dynamic_cast<TTransferFunction*>(copy.Elements[1]);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->K, tf->K);
        EXPECT_EQ(Entries(back->Num), Entries(tf->Num));
        EXPECT_EQ(Entries(back->IC), std::vector<double>{v});
        EXPECT_EQ(copy.Elements[3]->FindParam("R")->Value, v);
        EXPECT_EQ(copy.Simulator().T, extremes[4]);
        EXPECT_EQ(Written(copy), written);
    }
    // Values whose 15-digit text reads back are written as they always were.
    r->FindParam("R")->Value = 314.159265358979;
    const TLines written = Written(s);
    EXPECT_NE(std::find(written.begin(), written.end(), " R=314.159265358979,1"), written.end());
}

// Earlier versions left wires where the mouse was released or dragged, above and left of the
// area too; such a file opens with those wires and their joins, not without them.
TEST_F(SchemeFileTest, WiresThatEarlierVersionsLeftOutsideTheAreaReadBackWithTheirJoins)
{
    auto* r1 = Put<TBaseElement>("TResistor", 100, 100);
    auto* r2 = Put<TBaseElement>("TResistor", 300, 100);
    const TPoint a = r1->Connectors[0]->GetLink();
    const TPoint b = r2->Connectors[1]->GetLink();
    // Up from r1 past the top edge, across above the area, and down to r2.
    auto* up = new TElectricLine(Scheme, {a.x, -30}, true, a.y + 30);
    auto* across = new TElectricLine(Scheme, {a.x, -30}, false, b.x - a.x);
    auto* down = new TElectricLine(Scheme, {b.x, -30}, true, b.y + 30);
    // A stub left of the area, joined to nothing.
    new TElectricLine(Scheme, {-7, 40}, false, 20);
    for (auto [x, y, p] : {std::tuple{up, across, TPoint{a.x, -30}}, {across, down, TPoint{b.x, -30}}}) {
        x->AttachAt(y, p);
        y->AttachAt(x, p);
    }
    r1->Connectors[0]->ConnectTo(up);
    r2->Connectors[1]->ConnectTo(down);
    const TLines written = Written(Scheme);
    ASSERT_NE(std::find(written.begin(), written.end(), std::to_string(a.x - 2) + ",-30,1," + std::to_string(a.y + 30)),
              written.end());
    TScheme copy;
    Read(copy, written);
    EXPECT_EQ(Messages.Texts(), TLines{});
    EXPECT_EQ(copy.Lines.Count(), 4);
    EXPECT_EQ(NetsOfTerminals(copy), NetsOfTerminals(Scheme));
    EXPECT_NE(copy.Elements[0]->Connectors[0]->GetNodeID(), -1);
    EXPECT_EQ(copy.Elements[0]->Connectors[0]->GetNodeID(), copy.Elements[1]->Connectors[1]->GetNodeID());
    EXPECT_EQ(WiringFaults(copy), TLines{});
    EXPECT_EQ(Written(copy), written);
}

} // namespace
