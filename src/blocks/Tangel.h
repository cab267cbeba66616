#pragma once
#include <string>

#include "blocks/SignalBlockSupport.h"
#include "framework/TElementKinds.h"
#include "framework/TProducer.h"

// A sawtooth by whole periods: AA times what exceeds the count of whole periods. Before
// time 0 the count is taken as a magnitude, so the output there lies below -AA.
class TAngel : public TProducer {
public:
    explicit TAngel(TScheme& scheme);

    void PrepareSimulation() override;
    TValue GetOutputValue() override;
    std::string CheckBeforeRun() override;

    double OutputValue();

    double AA = 0.0;
    double wA = 0.0;
};

extern const TFormData AngelForm;
extern const TElementKind AngelKind;
