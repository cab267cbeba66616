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

    TCoupling Coupling() const override { return TCoupling::VoltageSensor; }
    const TConnector* SensedTerminal(int sign) const override { return sign > 0 ? Plus : Minus; }

    TConnector* Plus = nullptr;
    TConnector* Minus = nullptr;
    TInfoOutput* InfoOutput1 = nullptr;
};

extern const TFormData VoltageSummatorForm;
extern const TElementKind VoltageSummatorKind;
