#pragma once
#include <string>

#include "framework/TConsumer.h"
#include "framework/TElementKinds.h"
#include "machines/TSelsinWindings.h"

class TConnector;

// The selsyn transmitter: the excitation winding from Connector_A2 to Connector_A1, the rotor
// phases from their terminals to the star point (internal node 0), the rotor held at the angle
// of the input.
class TSelsinDat : public TConsumer, public TSelsinWindings {
public:
    explicit TSelsinDat(TScheme& scheme);

    void PrepareSimulation() override;
    const TBranchTemplate* GetBranches() override;
    std::string CheckBeforeRun() override;

    double ConductanceA() { return Due().PhaseConductance(0); }
    double ConductanceB() { return Due().PhaseConductance(1); }
    double ConductanceC() { return Due().PhaseConductance(2); }
    double CurrentA() { return Due().PhaseCurrent(0, Voltages()); }
    double CurrentB() { return Due().PhaseCurrent(1, Voltages()); }
    double CurrentC() { return Due().PhaseCurrent(2, Voltages()); }
    double ExcitationConductanceValue() { return Due().ExcitationConductance(); }
    double ExcitationCurrentValue() { return Due().ExcitationCurrent(Voltages()); }
    double StarPotential() const;
    // Finishes the step just solved at the potentials as they stand, forms the next one at
    // the input's angle.
    void Step();
    // uA, ua, ub, uc at the present potentials.
    TVector Voltages() const;
    // The input's angle as the engine last handed it over.
    double InputAngle() const;

    TConnector* Connector_A1 = nullptr;
    TConnector* Connector_A2 = nullptr;
    TConnector* Connector_a = nullptr;
    TConnector* Connector_b = nullptr;
    TConnector* Connector_c = nullptr;

    double LastTime = 0.0;
    double StepSize = 0.0;
    int ConsumerIndex = 0;

private:
    TSelsinDat& Due();
};

// Start checks every selsyn shares: resistances not negative, inductances above 0, M not
// negative and the winding matrix positive definite.
std::string CheckSelsinWindings(TBaseElement& element, const char* caption);

extern const TFormData SelsinDatForm;
extern const TElementKind SelsinDatKind;
