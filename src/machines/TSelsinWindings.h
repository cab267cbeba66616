#pragma once
#include <array>

#include "machines/TWindingCoupling.h"

// The windings of a selsyn: the single-phase stator (excitation) winding A and the three rotor
// phases a, b, c in a star, one pole pair, motor convention. Rotor phase to rotor phase
// m = M·cos(2π/3); stator to phase a, b, c M·k0, M·kp, M·km, where the coupling cosines come
// from the rotor angle (cos θ, cos(θ + 2π/3), cos(θ − 2π/3) in the normal coupling). One
// backward-Euler step is solved in closed form: the rotor block through its explicit inverse,
// which leaves one equation for the excitation current.
// Windings: 0 the excitation (φ(A2) − φ(A1)), 1–3 the phases (terminal minus star point).
struct TSelsinWindings {
    using TVector = std::array<double, 4>;

    // As a run starts: the parameters, every flux, current and voltage 0, and the coefficients
    // of a first step h from rest at the given cosines.
    void ResetWindings(double rc, double lc, double rp, double lp, double m, double h, const std::array<double, 3>& k);
    // The coefficients of the step h at the coupling cosines k from the fluxes Psi.
    void FormStep(const std::array<double, 3>& k, double h);
    // The currents of the step formed last at the voltages u; without history the currents
    // that u alone drives.
    TVector SolveStep(const TVector& u, bool history) const;
    // Ends the step formed last at its accepted voltages u: currents and fluxes
    // (PsiPrev := Psi).
    void FinishStep(const TVector& u);
    // The coenergy torque −M·iA·Σ s_x·i_x at the sines s of the coupling angles.
    double TorqueOf(const std::array<double, 3>& s) const;

    // Branch values: the phases by the star law i = G·(u − E) + J with E 0; the excitation
    // from A2 to A1, i = G·(uA + E) − J with E 0.
    double PhaseConductance(int x) const { return Coupling.Y[x + 1][x + 1]; }
    double PhaseCurrent(int x, const TVector& u) const { return Coupling.StarCurrent(x + 1, u, 0.0); }
    double ExcitationConductance() const { return Coupling.Y[0][0]; }
    double ExcitationCurrent(const TVector& u) const { return -Coupling.StarCurrent(0, u, 0.0); }

    // The step formed last.
    std::array<double, 3> K{};              // coupling cosines
    std::array<double, 3> Kr{};             // ka, kb, kc: the rotor-to-stator coupling
    double D = 0.0, De = 0.0, Dr = 0.0, Gr = 0.0;
    double m = 0.0;                         // M·cos(2π/3)
    double X = 0.0;                         // Rp·h + Lp
    double StepH = 0.0;
    TWindingCoupling<4> Coupling;

    TVector U{};
    double ExcitationI = 0.0;
    std::array<double, 3> RotorI{};
    double StatorR = 0.0, StatorL = 0.0, RotorR = 0.0, RotorL = 0.0;
    TVector Psi{};
    TVector PsiPrev{};
    double Mutual = 0.0;
};

// cos θ, cos(θ + 2π/3), cos(θ − 2π/3) and the sines.
std::array<double, 3> PhaseCosines(double theta);
std::array<double, 3> PhaseSines(double theta);

// Whether the winding matrix of a selsyn is positive definite: the rotor's zero-sequence
// Lp − M and its rotating part Lp + M/2 carrying the stator's coupling of 3M²/2.
bool SelsinWindingsDefinite(double lc, double lp, double m);
