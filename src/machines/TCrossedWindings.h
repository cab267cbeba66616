#pragma once
#include <array>

#include "machines/TWindingCoupling.h"

// Two pairs of windings at right angles, a and b on one side, l and v on the other, the second
// pair turned by θ: a–l M·cos θ, a–v −M·sin θ, b–l M·sin θ, b–v M·cos θ, nothing within a pair;
// motor convention. One backward-Euler step eliminates l and v and solves a and b by Cramer's
// rule. Windings: 0 a, 1 b, 2 l, 3 v.
struct TCrossedWindings {
    using TVector = std::array<double, 4>;

    // As a run starts: the parameters, every current, flux and voltage 0, and the
    // coefficients of a first step dt from rest at θ 0.
    void ResetWindings(const TVector& r, const TVector& l, double m, double dt);
    // The coefficients of the step dt at θ from the fluxes of the step before.
    void FormStep(double theta, double dt);
    // The currents of the step formed last at the winding voltages u; without history the
    // currents that u alone drives.
    TVector SolveStep(const TVector& u, bool history) const;
    // Ends the step formed last at its accepted voltages u: currents and fluxes
    // (PsiPrev := Psi).
    void FinishStep(const TVector& u);

    double Mutual = 0.0;
    double c = 0.0, s = 0.0;   // cos θ, sin θ of the step formed last
    double Xl = 0.0, Xv = 0.0; // Rl·dt + Ll, Rv·dt + Lv
    double Det = 0.0;
    double StepDt = 0.0;       // dt of the step formed last
    // Per winding a, b, l, v: current, ψ′, ψ, resistance, inductance, voltage.
    TVector I{}, PsiPrev{}, Psi{}, R{}, L{}, U{};
    double a11 = 0.0, a12 = 0.0, ha = 0.0, a21 = 0.0, a22 = 0.0, hb = 0.0;
    TWindingCoupling<4> Windings;
};
