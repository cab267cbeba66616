#pragma once
#include "framework/TBaseElement.h"

class TConnector;
class TInfoOutput;

// Its output carries phi(Plus) - phi(Minus) through the engine's sensor matrices.
// For now only its terminals, its pin and its registry: the engine's matrices are built and
// tested on it before the kind gets its parameters, branch table, picture and form data.
class TVoltageSummator : public TBaseElement {
public:
    explicit TVoltageSummator(TScheme& scheme);
    ~TVoltageSummator() override;

    TConnector* Plus = nullptr;
    TConnector* Minus = nullptr;
    TInfoOutput* InfoOutput1 = nullptr;
};
