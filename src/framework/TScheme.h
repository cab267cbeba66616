#pragma once
#include <memory>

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
class TSimulator;

// The one scheme: every list and registry that the elements, the editor and the engine share.
// Positions in these lists are file indices, node numbers and matrix rows.
class TScheme {
public:
    TScheme();
    ~TScheme();
    TScheme(const TScheme&) = delete;
    TScheme& operator=(const TScheme&) = delete;

    TTypedList<TBaseElement> Elements;
    TTypedList<TBaseElement> SelectedElements;
    TTypedList<TElectricLine> Lines;
    TTypedList<TElectricLine> SelectedLines;
    TTypedList<TNode> Nodes;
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

    // Deselects the element (through its own SetSelected), then destroys it; its terminals,
    // pins, wires' ends and links detach on the way.
    void DestroyElement(TBaseElement* element);
    // Deselects the wire, then destroys it; the nets around it are rebuilt.
    void DestroyLine(TElectricLine* line);
    // Every element, then every wire (the scheme owns them all).
    void Clear();

private:
    std::unique_ptr<TSimulator> FSimulator;
};
