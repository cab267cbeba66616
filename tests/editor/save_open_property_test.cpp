// Random editing sessions as a user makes them, each edit followed by a save and an open
// into a fresh scheme: what opens must be what was saved.
//
// The ctest run plays 150 seeded rounds of 40 edits; for long runs ZEM_SAVE_OPEN_ROUNDS=N
// plays N rounds, ZEM_SAVE_OPEN_SEED=S starts from seed S and ZEM_SAVE_OPEN_STEPS=K makes
// each round K edits long.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "PaletteKinds.h"
#include "SchemeChecks.h"
#include "TTestLoop.h"
#include "blocks/Ttfparams.h"
#include "blocks/Ttransferfunction.h"
#include "editor/TMainWindowLogic.h"
#include "editor/TSchemeFile.h"
#include "framework/TBaseElement.h"
#include "framework/TConnector.h"
#include "framework/TElectricLine.h"
#include "framework/TElementParams.h"
#include "framework/TInfoInput.h"
#include "framework/TInfoOutput.h"
#include "framework/TScheme.h"
#include "framework/TSchemeReading.h"
#include "platform/RecordingMessages.h"
#include "platform/TStringList.h"

namespace {

const std::vector<std::string> NoFaults;

// Kinds with terminals, with pins, and both; a few that grow pins.
const char* const Kinds[] = {
    "TResistor", "TCapacitor", "TGround",  "TVoltageSource", "TInductance", "TDiode",
    "TTransformer", "TAmplifier", "TVoltageSummator", "TAmper", "TStep", "TGain",
    "TSummingJunction", "TMultiplyingJunction", "TIntegrator", "TTransferFunction", "TPlotter", "TConst",
};

// Values a user types: plain ones, and those whose 15-digit text is not the number.
const char* const Values[] = {
    "1", "0.1", "2.2", "1000", "1e-12", "3.3333333333333335", "0.30000000000000004",
    "1.7976931348623157e308", "-1.7976931348623157e308", "4.9406564584124654e-324", "2.2250738585072014e-308",
    "123456789012345678", "-0.5", "9.999999999999999e22",
};

int EnvInt(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

// What a scheme holds as the file sees it, compared between the edited scheme and the one
// read back.
struct TContents {
    std::vector<std::string> Positions;
    std::vector<int> Groups;  // per terminal: the first terminal of its net, -1 when free
    std::vector<std::string> Links;
    std::vector<std::string> Params;

    bool operator==(const TContents&) const = default;
};

std::string Bits(double v)
{
    if (std::isnan(v))
        return "nan";
    char text[40];
    std::snprintf(text, sizeof text, "%a", v == 0.0 ? 0.0 : v);
    return text;
}

TContents Contents(TScheme& scheme)
{
    TContents c;
    std::vector<int> nodes;
    for (TBaseElement* e : scheme.Elements) {
        c.Positions.push_back(e->Name + ":" + std::to_string(e->Left()) + "," + std::to_string(e->Top()) + "," +
                              std::to_string(e->Angle()) + "," + std::to_string(e->XFlip()) + "," +
                              std::to_string(e->YFlip()));
        for (TConnector* t : e->Connectors)
            nodes.push_back(t->GetNodeID());
        for (TInfoInput* input : e->InfoInputs) {
            TInfoOutput* source = input->GetSource();
            c.Links.push_back(source ? std::to_string(scheme.Elements.IndexOf(source->GetElement())) + ":" +
                                           std::to_string(source->GetElement()->InfoOutputs.IndexOf(source))
                                     : "-");
        }
        for (int p = 0; p < e->ParamCount; ++p)
            c.Params.push_back(Bits(e->Params[p].Value) + "," + std::to_string(e->Params[p].Gain));
        if (auto* tf = dynamic_cast<TTransferFunction*>(e)) {
            c.Params.push_back(Bits(tf->K));
            for (const TMatrix<double>* v : {&tf->Num, &tf->Den, &tf->IC})
                for (int i = 0; i < v->Count(); ++i)
                    c.Params.push_back(Bits((*v)(i)));
        }
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        int first = -1;
        for (std::size_t j = 0; j <= i && nodes[i] >= 0; ++j)
            if (nodes[j] == nodes[i]) {
                first = static_cast<int>(j);
                break;
            }
        c.Groups.push_back(first);
    }
    return c;
}

// The lines where two files differ, numbered from 1.
std::string Differences(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    std::string text;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string x = i < a.size() ? a[i] : "(none)";
        const std::string y = i < b.size() ? b[i] : "(none)";
        if (x != y)
            text += "line " + std::to_string(i + 1) + ": " + x + " | " + y + "\n";
    }
    return text;
}

std::string Join(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

class TSession {
public:
    explicit TSession(unsigned seed) : Scope(Messages), Random(seed)
    {
        Scheme.Dialogs.Set<TElementParams>([this](TElementParams& d) { return EditDialog(d); });
        Scheme.Dialogs.Set<TTFParams>([this](TTFParams& d) { return EditTransferFunction(d); });
    }

    // One random edit, as often as its weight says; its name for the report.
    std::string Step()
    {
        struct TEdit {
            int Weight;
            std::string (TSession::*Make)();
        };
        static constexpr TEdit Edits[] = {
            {3, &TSession::Place},  {5, &TSession::DrawWire},   {2, &TSession::MoveElement},
            {1, &TSession::DragWire}, {1, &TSession::Turn},      {1, &TSession::DeleteSome},
            {2, &TSession::Link},   {1, &TSession::Unlink},     {1, &TSession::EditParams},
            {1, &TSession::AddPin}, {2, &TSession::MoveSelected},
        };
        Messages.Answers.clear();
        if (Scheme.Elements.Count() < 3)
            return Place();
        int pick = Pick(20);
        for (const TEdit& edit : Edits) {
            if (pick < edit.Weight)
                return edit.Make == &TSession::Place && Scheme.Elements.Count() >= 14 ? DrawWire() : (this->*edit.Make)();
            pick -= edit.Weight;
        }
        return MoveSelected();
    }

    // The scheme goes through a file into a fresh scheme; the faults found, none when what
    // opens is what was saved.
    std::vector<std::string> RoundTrip(const std::string& saved)
    {
        std::vector<std::string> faults;
        TScheme copy(PaletteKinds());
        copy.DataBaseFolder = Scheme.DataBaseFolder;
        Messages.Clear();
        TStringList lines;
        lines.Lines = Split(saved);
        LoadSchemeFromStrings(copy, lines, PaletteKinds());
        for (const std::string& text : Messages.Texts())
            faults.push_back("message on open: " + text);
        TStringList again;
        SaveSchemeToStrings(copy, again);
        if (Join(again.Lines) != saved)
            faults.push_back("the second save differs:\n" + Differences(lines.Lines, again.Lines) + "first save:\n" +
                             saved);
        const TContents a = Contents(Scheme);
        const TContents b = Contents(copy);
        if (a.Positions != b.Positions)
            faults.push_back("positions differ");
        if (a.Groups != b.Groups)
            faults.push_back("nets differ");
        if (a.Links != b.Links)
            faults.push_back("links differ");
        if (a.Params != b.Params)
            faults.push_back("parameters differ");
        // Every join recorded on both sides at one point: none at a distance from its end.
        for (const std::string& f : WiringFaults(Scheme))
            faults.push_back("editor: " + f);
        for (const std::string& f : NetFaults(Scheme))
            faults.push_back("editor: " + f);
        for (const std::string& f : LinkFaults(Scheme))
            faults.push_back("editor: " + f);
        for (TElectricLine* w : Scheme.Lines) {
            TElectricLine::TRecord record;
            TStringList one;
            w->SaveLine(one);
            const bool read = TElectricLine::ParseRecord(one[0].c_str(), record);
            auto inside = [](int v) { return v >= 0 && v <= SchemeExtent; };
            if (!read || !inside(record.Left) || !inside(record.Top))
                faults.push_back("wire outside the area: " + one[0]);
        }
        return faults;
    }

    std::string Saved()
    {
        TStringList lines;
        SaveSchemeToStrings(Scheme, lines);
        return Join(lines.Lines);
    }

    TRecordingMessageService Messages;
    TScopedMessageService Scope;
    TScheme Scheme{PaletteKinds()};
    TTestLoop Loop;
    TMainWindowLogic Logic{Scheme, [this](TRunController::TCall c) { Loop.Post(std::move(c)); }};

private:
    static std::vector<std::string> Split(const std::string& text)
    {
        std::vector<std::string> lines;
        std::size_t from = 0;
        for (std::size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
            lines.push_back(text.substr(from, at - from));
        return lines;
    }

    int Pick(int n) { return static_cast<int>(Random() % static_cast<unsigned>(n)); }
    int Between(int a, int b) { return a + Pick(b - a + 1); }
    template <class T>
    T* Any(const TTypedList<T>& list)
    {
        return list.Empty() ? nullptr : list[Pick(list.Count())];
    }

    TControlRoot& Area() { return Scheme.Area(); }
    void Press(TPoint p, TShiftState shift = {}, TMouseButton button = mbLeft)
    {
        Area().DispatchMouseDown(button, shift | ssLeft, p.x, p.y);
    }
    void Move(TPoint p, TShiftState shift = {}) { Area().DispatchMouseMove(shift | ssLeft, p.x, p.y); }
    void Release(TPoint p, TShiftState shift = {}, TMouseButton button = mbLeft)
    {
        Area().DispatchMouseUp(button, shift, p.x, p.y);
    }
    void Gesture(TPoint from, TPoint to, TShiftState shift = {})
    {
        Press(from, shift);
        // The mouse passes on its way, as it does.
        const int steps = Pick(3);
        for (int i = 1; i <= steps; ++i)
            Move({from.x + (to.x - from.x) * i / (steps + 1), from.y + (to.y - from.y) * i / (steps + 1)}, shift);
        if (to != from)
            Move(to, shift);
        Release(to, shift);
    }
    void Click(TPoint p, TShiftState shift = {}) { Gesture(p, p, shift); }
    // A press on the empty area clears the selection and ends pin mode.
    void ClickEmpty() { Click({9990, 9990}); }

    TPoint Centre(const TBaseElement& e) const { return {e.Left() + e.Width() / 2, e.Top() + e.Height() / 2}; }

    // Somewhere a user may drag to: in the area, near its edges or beyond them.
    TPoint Somewhere()
    {
        switch (Pick(6)) {
        case 0:
            return {Between(-40, 30), Between(0, 400)};
        case 1:
            return {Between(0, 400), Between(-40, 30)};
        case 2:
            return {Between(-300, 3), Between(-300, 3)};
        default:
            return {Between(20, 500), Between(20, 400)};
        }
    }

    TPoint Near(TPoint p, int by) { return {p.x + Between(-by, by), p.y + Between(-by, by)}; }

    TPoint OnWire(const TElectricLine& w, int across)
    {
        const TPoint s = w.StartPoint();
        const int along = w.Length() > 0 ? Pick(w.Length() + 1) : 0;
        const int off = Between(-across, across);
        return w.Vertical ? TPoint{s.x + off, s.y + along} : TPoint{s.x + along, s.y + off};
    }

    TConnector* AnyTerminal() { return Any(Scheme.AllConnectors); }

    std::string Place()
    {
        const char* kind = Kinds[Pick(static_cast<int>(std::size(Kinds)))];
        const TPoint at{Between(20, 460), Between(20, 380)};
        TBaseElement* e = Logic.PaletteItemClick(kind, at);
        if (!e)
            return "place (refused)";
        // It follows the mouse until the click that puts it down.
        const TPoint drop = Pick(4) ? at : Near(at, 60);
        if (drop != at)
            Move(drop);
        Release(drop);
        return std::string("place ") + kind;
    }

    std::string DrawWire()
    {
        TConnector* from = AnyTerminal();
        if (!from)
            return Place();
        TPoint to;
        switch (Pick(6)) {
        case 0:
        case 1:
            if (TConnector* other = AnyTerminal())
                to = Pick(3) ? Near(other->GetLink(), 10) : other->GetLink();
            break;
        case 2:
        case 3:
            if (TElectricLine* w = Any(Scheme.Lines))
                to = OnWire(*w, Pick(2) ? 0 : 8);
            else
                to = Somewhere();
            break;
        default:
            to = Somewhere();
        }
        Gesture(from->GetLink(), to);
        return "wire";
    }

    std::string MoveElement()
    {
        TBaseElement* e = Any(Scheme.Elements);
        if (Pick(2))
            ClickEmpty();
        const TPoint c = Centre(*e);
        const TPoint to = Pick(5) ? Near(c, 40) : TPoint{c.x + Between(-400, 100), c.y + Between(-400, 100)};
        Gesture(c, to);
        return "move element " + e->Name;
    }

    std::string MoveSelected()
    {
        ClickEmpty();
        const int n = 1 + Pick(3);
        TBaseElement* first = nullptr;
        for (int i = 0; i < n; ++i) {
            TBaseElement* e = Any(Scheme.Elements);
            Click(Centre(*e), i == 0 ? TShiftState{} : TShiftState{ssShift});
            first = first ? first : e;
        }
        Gesture(Centre(*first), Near(Centre(*first), 50));
        return "move selected";
    }

    std::string DragWire()
    {
        TElectricLine* w = Any(Scheme.Lines);
        if (!w)
            return DrawWire();
        const TPoint p = OnWire(*w, 1);
        const TPoint to = Pick(3) ? Near(p, 30) : TPoint{p.x - Between(0, 300), p.y - Between(0, 300)};
        Gesture(p, to);
        return "drag wire";
    }

    std::string Turn()
    {
        ClickEmpty();
        TBaseElement* e = Any(Scheme.Elements);
        Click(Centre(*e));
        switch (Pick(3)) {
        case 0:
            Logic.RotateSelected();
            return "turn";
        case 1:
            Logic.FlipSelected(true);
            return "mirror left-right";
        default:
            Logic.FlipSelected(false);
            return "mirror top-bottom";
        }
    }

    std::string DeleteSome()
    {
        ClickEmpty();
        if (Pick(2) && !Scheme.Lines.Empty()) {
            // A click selects a wire's net, a Shift-click one wire.
            TElectricLine* w = Any(Scheme.Lines);
            Click(OnWire(*w, 0), Pick(2) ? TShiftState{ssShift} : TShiftState{});
        } else {
            Click(Centre(*Any(Scheme.Elements)));
        }
        Logic.DeleteSelected();
        return "delete";
    }

    std::string Link()
    {
        TInfoOutput* out = Any(Scheme.AllOutputs);
        TInfoInput* in = Any(Scheme.AllInputs);
        if (!out || !in)
            return DrawWire();
        if (Pick(2))
            Gesture(out->CentreInScheme(), Near(in->CentreInScheme(), 20));
        else
            Gesture(in->CentreInScheme(), Near(out->CentreInScheme(), 20));
        return "link";
    }

    std::string Unlink()
    {
        TInfoInput* in = Any(Scheme.AllInputs);
        if (!in)
            return DrawWire();
        Gesture(in->CentreInScheme(), {9000, 9000});
        return "unlink";
    }

    std::string EditParams()
    {
        TBaseElement* e = Any(Scheme.Elements);
        Press(Centre(*e), {}, mbRight);
        Release(Centre(*e), {}, mbRight);
        return "edit parameters of " + e->Name;
    }

    bool EditDialog(TElementParams& d)
    {
        if (d.RefEditors.empty())
            return false;
        auto& editor = d.RefEditors[static_cast<std::size_t>(Pick(static_cast<int>(d.RefEditors.size())))];
        if (editor->ValueVisible && editor->ValueEnabled)
            editor->ValueText = Values[Pick(static_cast<int>(std::size(Values)))];
        return d.FormCloseQuery();
    }

    bool EditTransferFunction(TTFParams& d)
    {
        auto value = [this] { return std::string(Values[Pick(static_cast<int>(std::size(Values)))]); };
        d.Edits[TTFParams::tfFactor] = value();
        d.Edits[TTFParams::tfNumerator] = value() + " " + value();
        d.Edits[TTFParams::tfDenumerator] = "1 " + value() + " " + value();
        return d.Accept();
    }

    std::string AddPin()
    {
        Logic.EnterPinMode(Pick(3) != 0);
        TBaseElement* e = Any(Scheme.Elements);
        Click({e->Left() + 2 + Pick(std::max(1, e->Width() - 4)), e->Top() + e->Height() / 2});
        ClickEmpty();
        return "pin mode";
    }

    std::mt19937 Random;
};

void PlayRounds(unsigned firstSeed, int rounds, int steps)
{
    for (int round = 0; round < rounds; ++round) {
        const unsigned seed = firstSeed + static_cast<unsigned>(round);
        TSession session(seed);
        std::string history;
        std::string before = session.Saved();
        for (int step = 0; step < steps; ++step) {
            session.Scheme.Modified = 0;
            const std::string what = session.Step();
            history += std::to_string(step) + " " + what + "\n";
            const std::string saved = session.Saved();
            if (saved != before) {
                ASSERT_EQ(session.Scheme.Modified, 1) << "seed " << seed << ": a change that does not ask to be saved\n"
                                                      << history << "before:\n" << before << "after:\n" << saved;
            }
            const std::vector<std::string> faults = session.RoundTrip(saved);
            ASSERT_EQ(faults, NoFaults) << "seed " << seed << "\n" << history << "before the last step:\n" << before
                                        << "saved:\n" << saved;
            before = saved;
        }
    }
}

TEST(SaveOpenPropertyTest, RandomSessionsOpenAsTheyWereSaved)
{
    const int rounds = EnvInt("ZEM_SAVE_OPEN_ROUNDS", 150);
    const unsigned seed = static_cast<unsigned>(EnvInt("ZEM_SAVE_OPEN_SEED", 1));
    PlayRounds(seed, rounds, EnvInt("ZEM_SAVE_OPEN_STEPS", 40));
}

} // namespace
