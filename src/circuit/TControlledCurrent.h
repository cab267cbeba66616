#pragma once
#include "framework/TBaseElement.h"

class TConnector;
class TInfoInput;

// One branch whose source current the engine takes from the input signal.
// For now only its terminals, its pin and its registry: the engine's matrices are built and
// tested on it before the kind gets its parameters, branch table, picture and form data.
class TControlledCurrent : public TBaseElement {
public:
    explicit TControlledCurrent(TScheme& scheme);
    ~TControlledCurrent() override;

    TConnector* Plus = nullptr;
    TConnector* Minus = nullptr;
    TInfoInput* Input = nullptr;
};
