#pragma once
#include <array>
#include <string>

#include "framework/TElementKinds.h"
#include "framework/TProducer.h"
#include "machines/TCrossedPairs.h"
#include "machines/TInductionRotor.h"
#include "machines/TWindingCoupling.h"

// The two-phase induction servo motor: stator windings a (Connector2 to Connector1) and b
// (Connector4 to Connector3) crossed with a short-circuited rotor of two windings l and v
// without terminals, whose voltages are 0.
class TIadd : public TProducer, public TInductionRotor, public TCrossedPairs {
public:
    explicit TIadd(TScheme& scheme);

    bool CalculateModel() override;
    void PrepareSimulation() override;
    // Besides the update at a model time's first read, the callbacks read the voltages of
    // the element's own windings, which are all ends of its branches.
    bool CallbacksReadOnlyBranchNodes() const override { return true; }
    const TBranchTemplate* GetBranches() override;
    std::string CheckBeforeRun() override;
    bool WritesExtraParam(int i) const override;
    TValue GetOutputValue() override;

    double ConductanceA() { return Due().Windings.Y[0][0]; }
    double ConductanceB() { return Due().Windings.Y[1][1]; }
    double EmfA() { return Due().Windings.SeriesEmf(0, Voltages()); }
    double EmfB() { return Due().Windings.SeriesEmf(1, Voltages()); }
    double OutputValue();
    // Finishes the step just solved at the potentials as they stand, turns the rotor, forms
    // the next step.
    void Step();

    using TVector = std::array<double, 2>;
    // ua, ub at the present potentials.
    TVector Voltages() const;
    // The coefficients of the step dt from θ and the fluxes of the step before.
    void FormStep(double dt);
    // The stator currents of the step formed last; without history the currents that u
    // alone drives.
    TVector SolveStep(const TVector& u, bool history) const;
    // Rotor currents and fluxes of the step at its stator currents; returns the torque.
    double FinishStep(const TVector& u);

    TConnector* Connector1 = nullptr;
    TConnector* Connector2 = nullptr;
    TConnector* Connector3 = nullptr;
    TConnector* Connector4 = nullptr;

    TVector U{};
    TWindingCoupling<2> Windings;
    // The row of vv, taken when the run starts.
    int Choice = 0;

private:
    TIadd& Due();
};

extern const TFormData IaddForm;
extern const TElementKind IaddKind;
