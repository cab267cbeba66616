#pragma once
#include "framework/TBaseElement.h"
#include "framework/TElementKinds.h"

class TConnector;
class TInfoOutput;

// The voltage sensor: its output carries phi(Plus) - phi(Minus) through the engine's sensor
// matrices; it has no branch and no output value of its own.
class TVoltageSummator : public TBaseElement {
public:
    explicit TVoltageSummator(TScheme& scheme);
    ~TVoltageSummator() override;

    TConnector* Plus = nullptr;
    TConnector* Minus = nullptr;
    TInfoOutput* InfoOutput1 = nullptr;
};

extern const TFormData VoltageSummatorForm;
extern const TElementKind VoltageSummatorKind;
