#pragma once
#include <array>

// Two pairs of windings at right angles, a and b on one side, l and v on the other, the second
// pair turned by θ: a–l M·cos θ, a–v −M·sin θ, b–l M·sin θ, b–v M·cos θ, nothing within a pair;
// motor convention. One backward-Euler step eliminates l and v and solves a and b by Cramer's
// rule. Windings: 0 a, 1 b, 2 l, 3 v.
struct TCrossedPairs {
    using TPair = std::array<double, 2>;

    // The coefficients of the step dt at θ from the fluxes of the step before.
    void FormPairs(double theta, double dt);
    // a and b of the step formed last from the right-hand sides of their equations once l
    // and v are eliminated.
    TPair SolveFirstPair(double ra, double rb) const;
    // What l and v have left of their own terms dl, dv (u·dt + ψ′) while a and b carry ia and
    // ib: (R·dt + L)·i of each.
    TPair SecondPairDrive(double ia, double ib, double dl, double dv) const;
    // The currents of l and v that go with ia and ib.
    TPair SolveSecondPair(double ia, double ib, double dl, double dv) const;
    // Ends the step at the four currents i: the fluxes, which the next step starts from
    // (PsiPrev := Psi).
    void KeepStep(const std::array<double, 4>& i);

    double Mutual = 0.0;
    double c = 0.0, s = 0.0;   // cos θ, sin θ of the step formed last
    double Xl = 0.0, Xv = 0.0; // Rl·dt + Ll, Rv·dt + Lv
    double Det = 0.0;
    double StepDt = 0.0;       // dt of the step formed last
    // Per winding a, b, l, v: current, ψ′, ψ, resistance, inductance.
    std::array<double, 4> I{}, PsiPrev{}, Psi{}, R{}, L{};
    double a11 = 0.0, a12 = 0.0, ha = 0.0, a21 = 0.0, a22 = 0.0, hb = 0.0;
};
