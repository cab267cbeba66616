#pragma once
#include <array>

#include "machines/TWindingCoupling.h"

// The windings of the three-phase induction motors: three stator and three rotor phases in
// phase coordinates, one pole pair, motor convention, stator to rotor M·cos of θ, θ + 2π/3,
// θ − 2π/3. One backward-Euler step of dψs/dt = us − Rc·is, dψr/dt = ur − Rp·ir is solved in
// closed form through the circulant 3 × 3 blocks; the short-circuited rotor has ur = 0.
// Windings 0–2 are the stator phases A, B, C, 3–5 the rotor phases a, b, c; each voltage is
// its terminal minus the star point.
struct TThreePhaseInduction {
    using TVector = std::array<double, 6>;

    // As a run starts: the parameters, every flux, current and voltage 0, and the coefficients
    // of a first step h from rest at θ = 0, so that the solve at time 0 sees the windings.
    void ResetWindings(double rc, double lc, double rp, double lp, double m, double h);
    // The coefficients of the step dt from the angle theta and the fluxes Psi.
    void FormStep(double theta, double dt);
    // The currents of the step formed last at the voltages u (closed forms); without history
    // the currents that u alone drives.
    TVector SolveStep(const TVector& u, bool history) const;
    // Ends the step formed last at its accepted voltages u: currents, fluxes (PsiPrev := Psi)
    // and the electromagnetic torque, which it returns.
    double FinishStep(const TVector& u);

    // Branch values of winding k (star law i = G·(u − E) + J) at the present voltages u.
    double BranchConductance(int k) const { return Windings.Y[k][k]; }
    double BranchEmf(int k) const { return k < 3 ? StatorEmf[k] : 0.0; }
    double BranchCurrent(int k, const TVector& u) const { return Windings.StarCurrent(k, u, BranchEmf(k)); }

    // The step formed last.
    double c0 = 0.0, cp = 0.0, cm = 0.0; // cos θ′, cos(θ′ + 2π/3), cos(θ′ − 2π/3)
    double s0 = 0.0, sp = 0.0, sm = 0.0; // the sines
    double m = 0.0;                      // M·cos(2π/3)
    double Lr = 0.0;                     // Rp·dt + Lp
    double DetR = 0.0, d = 0.0, o = 0.0; // rotor determinant and cofactors
    double e = 0.0, v = 0.0, w = 0.0;    // coupling row Lsr·Zr⁻¹
    double Z0 = 0.0, Z1 = 0.0, Z2 = 0.0; // effective stator matrix
    double S = 0.0, q0 = 0.0, q1 = 0.0, q2 = 0.0;
    double StepDt = 0.0;
    TWindingCoupling<6> Windings;
    std::array<double, 3> StatorEmf{};

    TVector PhaseU{};
    std::array<double, 3> StatorI{};
    std::array<double, 3> RotorI{};
    double StatorR = 0.0, StatorL = 0.0, RotorR = 0.0, RotorL = 0.0;
    TVector Psi{};
    TVector PsiPrev{};
    double Mutual = 0.0;
};

// 2π/3 as the phase shift of the windings.
inline constexpr double ThirdTurn = 2.0943951023931953;
