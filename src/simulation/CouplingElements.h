#pragma once
#include "framework/TBaseElement.h"

class TConnector;
class TInfoInput;
class TInfoOutput;

// What the engine needs of the elements that join the circuit to the signals: the sensor's
// terminals, the controlled sources' input pin, and registry upkeep. The kinds themselves
// (parameters, branch tables, pictures, form data) are built on these.

// Its output carries phi(Plus) - phi(Minus) through the engine's sensor matrices.
class TVoltageSummator : public TBaseElement {
public:
    explicit TVoltageSummator(TScheme& scheme);
    ~TVoltageSummator() override;

    TConnector* Plus = nullptr;
    TConnector* Minus = nullptr;
    TInfoOutput* InfoOutput1 = nullptr;
};

// One branch whose EMF the engine takes from the input signal.
class TControlledVoltage : public TBaseElement {
public:
    explicit TControlledVoltage(TScheme& scheme);
    ~TControlledVoltage() override;

    TConnector* Plus = nullptr;
    TConnector* Minus = nullptr;
    TInfoInput* Input = nullptr;
};

// One branch whose source current the engine takes from the input signal.
class TControlledCurrent : public TBaseElement {
public:
    explicit TControlledCurrent(TScheme& scheme);
    ~TControlledCurrent() override;

    TConnector* Plus = nullptr;
    TConnector* Minus = nullptr;
    TInfoInput* Input = nullptr;
};
