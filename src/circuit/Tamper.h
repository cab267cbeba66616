#pragma once
#include "framework/TElementKinds.h"
#include "framework/TProducer.h"

// The current sensor: a shunt r between Connector1 and Connector2 whose output is the
// current through it from Connector1 to Connector2, read at every residual evaluation.
class TAmper : public TProducer {
public:
    explicit TAmper(TScheme& scheme);

    void PrepareSimulation() override;
    const TBranchTemplate* GetBranches() override;
    bool CallbacksReadOnlyBranchNodes() const override { return true; }
    std::string CheckBeforeRun() override;
    TValue GetOutputValue() override;

    double OutputValue();
    double Conductance();

    TConnector* Connector1 = nullptr;
    TConnector* Connector2 = nullptr;
    double r = 0.0;
};

extern const TFormData AmperForm;
extern const TElementKind AmperKind;
