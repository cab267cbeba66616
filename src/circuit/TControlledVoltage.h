#pragma once
#include "framework/TBaseElement.h"

class TConnector;
class TInfoInput;

// One branch whose EMF the engine takes from the input signal.
// For now only its terminals, its pin and its registry: the engine's matrices are built and
// tested on it before the kind gets its parameters, branch table, picture and form data.
class TControlledVoltage : public TBaseElement {
public:
    explicit TControlledVoltage(TScheme& scheme);
    ~TControlledVoltage() override;

    TConnector* Plus = nullptr;
    TConnector* Minus = nullptr;
    TInfoInput* Input = nullptr;
};
