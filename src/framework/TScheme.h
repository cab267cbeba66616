#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/TDialogs.h"
#include "framework/TEditGate.h"
#include "framework/TTypedList.h"

class TBaseElement;
class TElectricLine;
class TNode;
class TConnector;
class TInfoInput;
class TInfoOutput;
class TProducer;
class TStatic;
class TDynamic;
class TConsumer;
class TVoltageSummator;
class TControlledVoltage;
class TControlledCurrent;
class TControlRoot;
class TElementKinds;
class TSchemeView;
class TSchemeAssembly;
class TSimulator;
struct TSchemeReading;

// The one scheme: every list and registry that the elements, the editor and the engine share.
// Positions in these lists are file indices, node numbers and matrix rows.
//
// The scheme area (Area) is the root of the control tree: elements, wires and link
// segments are its children, and its client coordinates are the scheme coordinates.
class TScheme {
public:
    // A scheme made without kinds creates no element by class name.
    TScheme();
    explicit TScheme(const TElementKinds& kinds);
    ~TScheme();
    TScheme(const TScheme&) = delete;
    TScheme& operator=(const TScheme&) = delete;

    // What placing from the palette and opening a file create elements from: the program's
    // registry, or a test's own.
    const TElementKinds& Kinds;

    TTypedList<TBaseElement> Elements;
    TTypedList<TBaseElement> SelectedElements;
    TTypedList<TElectricLine> Lines;
    TTypedList<TElectricLine> SelectedLines;
    TOwnedList<TNode> Nodes;
    TTypedList<TConnector> AllConnectors;
    TTypedList<TInfoInput> AllInputs;
    TTypedList<TInfoOutput> AllOutputs;

    TTypedList<TProducer> Producers;
    TTypedList<TStatic> StaticBlocks;
    TTypedList<TDynamic> DynamicBlocks;
    TTypedList<TConsumer> Consumers;
    TTypedList<TVoltageSummator> VoltageSummators;
    TTypedList<TControlledVoltage> ControlledVoltages;
    TTypedList<TControlledCurrent> ControlledCurrents;

    TSimulator& Simulator() { return *FSimulator; }
    // What the simulator reads the scheme through.
    TSchemeAssembly& Assembly() { return *FAssembly; }
    TControlRoot& Area() { return *FArea; }

    // The main window, null while there is none (the window sets and clears it).
    TSchemeView* View = nullptr;
    // Every change of the scheme passes here (see TEditGate).
    TEditGate Gate{*this};
    // 1 while the scheme holds changes the save question counts; only the gate writes it.
    int Modified = 0;
    // Where the element-type databases are; empty: the program's folder.
    std::string DataBaseFolder;
    // The dialogs its elements open; the window side sets them.
    TDialogs Dialogs;
    // The seed of the random generators at the start of a run; empty: the calendar time in
    // seconds.
    std::function<std::uint64_t()> SeedSource;

    // Pin mode: the screen cursor is the cross.
    bool PinMode() const;
    bool AddPinMode() const;

    // Deselects the element (through its own SetSelected), then destroys it; its terminals,
    // pins, wires' ends and links detach on the way.
    void DestroyElement(TBaseElement* element);
    // Deselects the wire, then destroys it; the nets around it are rebuilt.
    void DestroyLine(TElectricLine* line);
    // Every element, then every wire (the scheme owns them all).
    void Clear();
    // The first element's reason, in element order, why a run cannot start, then the scheme's
    // own; empty when none.
    std::string CheckBeforeRun() const;
    // The most states all dynamic blocks together may have (the state matrix is dense).
    static constexpr int MaxStates = 2000;

    // The wire at i, null outside 0..Count-1.
    TElectricLine* GetLine(int i) const;

    // Set while a scheme file is read (see TSchemeReading).
    TSchemeReading* Reading = nullptr;
    // The wire and the element that a file names by position n: while a file is read, the
    // n-th record of the file (null for one refused), otherwise the n-th of the list; null
    // outside the range.
    TElectricLine* FileLine(long long n) const;
    TBaseElement* FileElement(long long n) const;
    // A record of a damaged file was skipped: into the reading's report, or at once in a
    // box when no file is being read.
    void ReportSkipped(const std::string& text, int line);
    void ClearSelection();
    void DeselectAllLines();
    void DeleteSelectedLines();
    // Modified := 1 and MoveBy on every selected element, through the gate.
    void MoveSelected(int dx, int dy);
    // MoveBy on each element, then the wires are held at their terminals.
    void MoveElements(const std::vector<TBaseElement*>& elements, int dx, int dy);
    // Runs change (which moves, turns or mirrors elements); afterwards every wire whose hold
    // on a terminal no longer sits where it sat on that terminal before is drawn anew as an
    // orthogonal chain to it, so that the geometry agrees with the nets. A wire between two
    // terminals that moved alike is left as it went.
    void KeepWiresOnTerminals(const std::function<void()>& change);
    void SelectNet(TNode* node);

    // Mouse handlers of pins and terminals run inside this; a pin that its element deletes
    // meanwhile is deleted after the handler.
    class THandlerScope {
    public:
        explicit THandlerScope(TScheme& scheme) : Scheme(scheme) { ++Scheme.HandlerDepth; }
        ~THandlerScope() { --Scheme.HandlerDepth; }
        THandlerScope(const THandlerScope&) = delete;
        THandlerScope& operator=(const THandlerScope&) = delete;

    private:
        TScheme& Scheme;
    };
    bool InHandler() const { return HandlerDepth > 0; }

private:
    int HandlerDepth = 0;
    // Before the simulator, which reads the scheme through it until it goes.
    std::unique_ptr<TSchemeAssembly> FAssembly;
    std::unique_ptr<TSimulator> FSimulator;
    // Last, so that its children go while the lists still exist.
    std::unique_ptr<TControlRoot> FArea;
};
