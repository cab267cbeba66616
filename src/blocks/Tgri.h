#pragma once
#include <string>

#include "blocks/SignalBlockSupport.h"
#include "framework/TElementKinds.h"
#include "framework/TProducer.h"

// Bipolar rectangular pulses: A1 between t1 and t1 + L1 of every period, -A2 between
// t2 and t2 + L2; the positive pulse wins where they overlap, and an edge itself gives 0.
class TGRI : public TProducer {
public:
    explicit TGRI(TScheme& scheme);

    void PrepareSimulation() override;
    TValue GetOutputValue() override;
    std::string CheckBeforeRun() override;

    double OutputValue();

    double A1 = 0.0;
    double t1 = 0.0;
    double L1 = 0.0;
    double A2 = 0.0;
    double t2 = 0.0;
    double L2 = 0.0;
    double w = 0.0;
};

extern const TFormData GRIForm;
extern const TElementKind GRIKind;
