#pragma once
#include <string>

#include "blocks/SignalBlockSupport.h"
#include "framework/TElementKinds.h"
#include "framework/TProducer.h"

// Bipolar trapezoidal pulses. Every piece holds from its start up to, not including, its
// end, so an edge of no duration is never divided by and its jump takes the new level.
class TTrap : public TProducer {
public:
    explicit TTrap(TScheme& scheme);

    void PrepareSimulation() override;
    TValue GetOutputValue() override;
    std::string CheckBeforeRun() override;

    double OutputValue();

    double A1 = 0.0;
    double tp1 = 0.0;
    double tp2 = 0.0;
    double L1 = 0.0;
    double tp3 = 0.0;
    double A2 = 0.0;
    double to1 = 0.0;
    double to2 = 0.0;
    double L2 = 0.0;
    double to3 = 0.0;
    double w = 0.0;
};

extern const TFormData TrapForm;
extern const TElementKind TrapKind;
