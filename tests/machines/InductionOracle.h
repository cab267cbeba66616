#pragma once
// Outside references for the induction motors: the per-phase equivalent circuit with peak
// phasors, and the phase equations integrated by RK4.
#include <functional>
#include <vector>

struct TEquivalentCircuit {
    double Rs, Ls; // stator resistance (with the source's) and total self inductance
    double Lm;     // stator-rotor mutual of the rotating field
    double Rr, Lr; // rotor resistance and total self inductance
    double U;      // peak phase voltage
    double Omega;  // supply angular frequency
    double Phases; // T = Phases/2·|Ir|²·Rr/(s·ω)
};

struct TPhasors {
    double Torque, Stator, Rotor;
};

TPhasors AtSlip(const TEquivalentCircuit& c, double slip);
// The slip below breakdown at which the motor's torque equals the load.
double SlipUnder(const TEquivalentCircuit& c, double load);

// Phase equations dψ/dt = u(t) − R·i, ψ = L(θ)·i, Jd·dω/dt = Te − Mc, dθ/dt = ω, from rest,
// by classical RK4 at step h; returns ω at each of the given times.
struct TPhaseModel {
    int Windings;
    // L(θ) and ∂L/∂θ, Windings × Windings, row major.
    std::function<void(double theta, double* l, double* dl)> Inductance;
    std::vector<double> R;
    // The winding voltages at t.
    std::function<void(double t, double* u)> Voltage;
    double Inertia, Load;
};

// The three-phase motor's six windings (stator A, B, C, rotor a, b, c): L(θ) and ∂L/∂θ, 6 × 6
// row major; stator self Lc, rotor self Lp, −M/2 within stator and rotor, M·cos(θ + k·2π/3)
// across, k the phase shift (A–b, B–c, C–a lead, A–c, B–a, C–b lag).
void ThreePhaseInductances(double lc, double lp, double mutual, double theta, double* l, double* dl);

std::vector<double> SpeedsByRk4(const TPhaseModel& model, double h, const std::vector<double>& times);
