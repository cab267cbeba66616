#pragma once
#include "framework/TElementKinds.h"
#include "framework/TStatic.h"

// Dead zone: 0 for L <= x <= R; outside the zone x passes unchanged.
class TDeadBand : public TStatic {
public:
    explicit TDeadBand(TScheme& scheme);

    void PrepareSimulation() override;
    TValue GetOutputValue() override;

    double OutputValue();

    double L = 0.0;
    double R = 0.0;
};

extern const TFormData DeadBandForm;
extern const TElementKind DeadBandKind;
