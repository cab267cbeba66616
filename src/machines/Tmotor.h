#pragma once
#include "framework/TElementKinds.h"
#include "framework/TProducer.h"
#include "machines/TDcArmature.h"

// The DC motor with permanent magnets: the armature between Connector1 (+) and Connector2, its
// companion carrying the rotor, a load torque by the model type and one output chosen by vv.
class TMotor : public TProducer, public TDcArmature {
public:
    explicit TMotor(TScheme& scheme);

    bool CalculateModel() override;
    void PrepareSimulation() override;
    // The update at a model time's first read takes the armature's and field's potentials;
    // every read after it returns what the update stored.
    bool CallbacksReadOnlyBranchNodes() const override { return true; }
    bool CallbacksHeldWithinModelTime() const override { return true; }
    bool HasStepState() const override { return true; }
    void StepAccepted() override;
    const TBranchTemplate* GetBranches() override;
    std::string CheckBeforeRun() override;
    bool WritesExtraParam(int i) const override;
    TValue GetOutputValue() override;

    double ArmatureConductance();
    double ArmatureEmf();
    double OutputValue();
    void Step();

    TConnector* Connector1 = nullptr;
    TConnector* Connector2 = nullptr;
    double EmfConstant = 0.0;
    double NominalSpeed = 0.0;
    // The row of vv, taken when the run starts.
    int Choice = 0;
};

extern const TFormData MotorForm;
extern const TElementKind MotorKind;
