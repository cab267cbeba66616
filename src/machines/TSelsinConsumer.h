#pragma once
#include <array>
#include <string>

#include "framework/TConsumer.h"
#include "machines/TSelsinWindings.h"

class TConnector;
struct TParamDef;

// What the selsyns held at their input's angle share (the transmitter and the receiver in
// transformer mode): the excitation winding from Connector_A2 to Connector_A1, the rotor
// phases from their terminals to the star point (internal node 0), the update and the Start
// checks. The kinds differ in how the stator couples to the phases at an angle.
class TSelsinConsumer : public TConsumer, public TSelsinWindings {
public:
    using TCosines = std::array<double, 3> (*)(double theta);

    TSelsinConsumer(TScheme& scheme, const char* caption, const char* dataBase, TCosines cosines);

    void PrepareSimulation() override;
    const TBranchTemplate* GetBranches() override;
    std::string CheckBeforeRun() override;
    bool CallbacksReadOnlyBranchNodes() const override { return true; }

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
    TSelsinConsumer& Due();

    const char* Caption;
    TCosines Cosines;
};

// The five winding parameters of every selsyn held at its input's angle.
extern const TParamDef SelsinConsumerRefParams[];

// Start checks every selsyn shares: resistances not negative, inductances above 0, M not
// negative and the winding matrix positive definite.
std::string CheckSelsinWindings(TBaseElement& element, const char* caption);
