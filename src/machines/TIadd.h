#pragma once
#include <array>
#include <string>

#include "framework/TElementKinds.h"
#include "framework/TProducer.h"
#include "machines/TInductionRotor.h"
#include "machines/TWindingCoupling.h"

// The two-phase induction servo motor: stator windings a (Connector2 to Connector1) and b
// (Connector4 to Connector3) at right angles, a short-circuited rotor of two windings l and v
// without terminals; a–l M·cos θ, a–v −M·sin θ, b–l M·sin θ, b–v M·cos θ. The rotor windings
// are eliminated from one backward-Euler step, the stator pair solved by Cramer's rule.
class TIadd : public TProducer, public TInductionRotor {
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
    // The stator currents of the step formed last (Cramer); without history the currents
    // that u alone drives.
    TVector SolveStep(const TVector& u, bool history) const;
    // Rotor currents and fluxes of the step at its stator currents; returns the torque.
    double FinishStep(const TVector& u);

    TConnector* Connector1 = nullptr;
    TConnector* Connector2 = nullptr;
    TConnector* Connector3 = nullptr;
    TConnector* Connector4 = nullptr;

    double Mutual = 0.0;
    double c = 0.0, s = 0.0;   // cos θ′, sin θ′
    double Xl = 0.0, Xv = 0.0; // Rl·dt + Ll, Rv·dt + Lv
    double Det = 0.0;
    double StepDt = 0.0;
    // Per winding a, b, l, v: current, ψ′, ψ, resistance, inductance.
    std::array<double, 4> I{}, PsiPrev{}, Psi{}, R{}, L{};
    TVector U{};
    double a11 = 0.0, a12 = 0.0, ha = 0.0, a21 = 0.0, a22 = 0.0, hb = 0.0;
    TWindingCoupling<2> Windings;
    // The row of vv, taken when the run starts.
    int Choice = 0;

private:
    TIadd& Due();
};

extern const TFormData IaddForm;
extern const TElementKind IaddKind;
