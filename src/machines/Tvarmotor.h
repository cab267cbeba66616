#pragma once
#include "framework/TElementKinds.h"
#include "framework/TProducer.h"
#include "machines/TDcArmature.h"

// The DC motor with a field winding of its own between Connector3 (+) and Connector4: the
// field is an inductor with resistance, and the armature between Connector1 (+) and
// Connector2 couples to the rotor by a constant times the field current of the same time.
class TVarMotor : public TProducer, public TDcArmature {
public:
    explicit TVarMotor(TScheme& scheme);

    bool CalculateModel() override;
    void PrepareSimulation() override;
    // The update at a model time's first read takes the armature's and field's potentials;
    // every read after it returns what the update stored.
    bool CallbacksReadOnlyBranchNodes() const override { return true; }
    bool CallbacksHeldWithinModelTime() const override { return true; }
    bool HasStepState() const override { return true; }
    // The field's and the armature's currents from the step's solution, the field first as
    // within a time point.
    void StepAccepted() override;
    const TBranchTemplate* GetBranches() override;
    std::string CheckBeforeRun() override;
    bool WritesExtraParam(int i) const override;
    TValue GetOutputValue() override;

    double FieldConductance();
    double FieldEmf();
    double ArmatureConductance();
    double ArmatureEmf();
    double OutputValue();

    // The field's update, and the armature's, which runs a due field update first so that the
    // coupling is that of the same time whichever callback the engine reads first. The field's
    // gives its companion and, from the voltage of the last solution, an estimate of its
    // current; AcceptField takes the current from FieldVoltage, the voltage of the step's
    // solution, which starts the next update.
    virtual void FieldStep();
    virtual void AcceptField();
    void ArmatureStep();
    // The armature's coupling (V·s/rad, equal to N·m/A) at the present field.
    virtual double ArmatureCoupling();

    TConnector* Connector1 = nullptr;
    TConnector* Connector2 = nullptr;
    TConnector* Connector3 = nullptr;
    TConnector* Connector4 = nullptr;
    double FieldLastTime = 0.0;
    double FieldCurrentPrev = 0.0;
    double FieldR = 0.0;
    double FieldL = 0.0;
    double FieldEmfConstant = 0.0;
    double FieldCurrent = 0.0;
    double FieldVoltage = 0.0;
    double FieldG = 0.0;
    double FieldE = 0.0;
    double NominalSpeed = 0.0;
    // The row of vv, taken when the run starts.
    int Choice = 0;
    // A field update ran whose step has not been accepted yet.
    bool FieldPending = false;

protected:
    // What both field motors do as a run starts, before their own fields.
    void PrepareFieldMotor();
    std::string CheckFieldMotor(const char* caption, const char* notChecked = nullptr);
    void DueFieldStep();
};

extern const TFormData VarMotorForm;
extern const TElementKind VarMotorKind;
