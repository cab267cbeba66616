#pragma once
#include "framework/TBaseElement.h"
#include "framework/TElementKinds.h"
#include "machines/TDcArmature.h"

// A DC motor given by its electromechanical data with a tachogenerator on its shaft: the
// armature between Connector1 (+) and Connector2, and between Connector4 and Connector3 (+) a
// source of Koef times the quantity vv chooses, behind the internal resistance Rvn.
class TMechanical : public TBaseElement, public TDcArmature {
public:
    explicit TMechanical(TScheme& scheme);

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

    double ArmatureConductance();
    double ArmatureEmf();
    double TachoConductance();
    double TachoEmf();
    void Step();

    TConnector* Connector1 = nullptr;
    TConnector* Connector2 = nullptr;
    TConnector* Connector3 = nullptr;
    TConnector* Connector4 = nullptr;
    double EmfConstant = 0.0;

private:
    void DueStep();

    // Taken when the run starts.
    double TachoGain = 0.0;
    double TachoG = 0.0;
    int Choice = 0;
};

extern const TFormData MechanicalForm;
extern const TElementKind MechanicalKind;
