#pragma once
#include "framework/TBaseElement.h"
#include "framework/TElementKinds.h"

// An ideal voltage-controlled switch: Ron between Anode and Cathode while the voltage from
// Control to Cathode is at least Uopen, Roff otherwise; the control input loads the circuit
// with Rcontrol. The state is decided at every evaluation of the main branch, without
// hysteresis.
class TSwitch : public TBaseElement {
public:
    explicit TSwitch(TScheme& scheme);

    bool CalculateModel() override;
    void PrepareSimulation() override;
    const TBranchTemplate* GetBranches() override;
    std::string CheckBeforeRun() override;
    // A file may hold any model type: one without a table is kept and refused at Start.
    bool AcceptsModelType(int type) const override;

    double ControlVoltage();
    double ControlConductance();
    double SwitchConductance();

    TConnector* Anode = nullptr;
    TConnector* Cathode = nullptr;
    TConnector* Control = nullptr;
    double OnR = 0.0;
    double OffR = 0.0;
    double ControlR = 0.0;
    bool Opened = false;

private:
    // Uopen as the run starts.
    double OpenU = 0.0;
};

extern const TFormData SwitchForm;
extern const TElementKind SwitchKind;
