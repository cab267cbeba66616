#pragma once
// Helpers of the framework tests: a view that records what the framework asks of the
// window, mouse gestures on controls, and checks of the wiring invariants.
#include <string>
#include <vector>

#include "framework/TSchemeView.h"
#include "platform/TControl.h"

class TBaseElement;
class TConnector;
class TElectricLine;
class TScheme;

class TTestView : public TSchemeView {
public:
    struct TPreview {
        TColor Color;
        TPenMode Mode;
        TPoint From;
        TPoint To;
    };
    struct TTrack {
        bool Show;
        TPoint Point;
    };
    std::vector<TPreview> Previews;
    std::vector<TTrack> Tracks;
    std::vector<bool> RotateItems;
    bool AddPins = false;
    int EditedParams = 0;

    void DrawWirePreview(TColor color, TPenMode mode, TPoint from, TPoint to) override
    {
        Previews.push_back({color, mode, from, to});
    }
    void TrackSignalLine(bool show, TPoint point) override { Tracks.push_back({show, point}); }
    bool AddPinMode() const override { return AddPins; }
    void EnableRotateItems(bool enabled) override { RotateItems.push_back(enabled); }
    void EditParams(TBaseElement&) override { ++EditedParams; }
};

// Press at from and release at to (scheme coordinates) through the scheme area, with one
// move on the way when the points differ, as the mouse does it.
void Drag(TScheme& scheme, TPoint from, TPoint to, TShiftState shift = {});
// Draws a wire from the terminal's centre to the release point.
void DrawWire(TScheme& scheme, TConnector* terminal, TPoint release);
// One of the element's state changes: 0 a quarter turn, 1 a mirror left to right, any other
// a mirror top to bottom.
void TurnOrMirror(TBaseElement& element, int change);

// The parts of a scheme that the framework writes, as a scheme file holds them.
struct TWritten {
    std::vector<std::string> Wires, Joins, Blocks, Links;
};
TWritten Write(TScheme& scheme);
// Reads them into a fresh scheme in the order a scheme file is read (fixture kinds only).
void Read(TScheme& scheme, const TWritten& written);

// Every join is recorded on both sides at one point: a terminal at a wire end or
// junction sits at its link point, a wire at another wire's end touches it there, every
// junction lies on the wire's axis within its span. Empty when all hold.
// Without geometry, only that every join is recorded on both sides and refers to live,
// listed wires and terminals.
std::vector<std::string> WiringFaults(TScheme& scheme, bool geometry = true);
// Nets against the connected groups of wires found by a union-find over the joins: one
// net per group holding exactly its wires, no empty net, every wire's Node listed.
std::vector<std::string> NetFaults(TScheme& scheme);
// Every signal link known to both its pins, and both pins live and listed.
std::vector<std::string> LinkFaults(TScheme& scheme);
