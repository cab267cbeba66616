#pragma once
#include <string>

class TBaseElement;

// The rotor of an induction machine or a selsyn receiver: a load torque by the model type (the
// six-model list, Wnom, the elastic term Mu·θ′ on the rotor angle), explicit mechanics (the
// speed from the torque of the step, then the angle from the new speed) and the vv rows.
struct TInductionRotor {
    // As a run starts: Jd, Mc as the load, speeds, angle, torques and times 0.
    void ResetRotor(double inertia, double mc);
    // The load torque of the update at t from ω′ and θ′, then ω, Mdyn and θ under the motor
    // torque te over dt = t − LastTime; ends the update at t.
    void TurnRotor(TBaseElement& element, double t, double te) { TurnRotor(element, t, te, t - LastTime); }
    // The same over the given dt.
    void TurnRotor(TBaseElement& element, double t, double te, double dt);
    // The quantity of vv row `row`; rows from 6 on are the kind's own (rotor currents, angle).
    double RotorOutput(int row, const double* own, int ownCount) const;

    double LastTime = 0.0;
    double Dt = 0.0;
    double Omega = 0.0;
    double OmegaPrev = 0.0;
    double Theta = 0.0;
    double Inertia = 0.0;
    double LoadTorque = 0.0;
    double Torque = 0.0;
    double DynTorque = 0.0;
};

// Start checks of an induction machine or selsyn receiver besides the winding matrix: finite
// parameters, Jd not 0, Wnom where the model divides by it, the vv row, then the windings'.
std::string CheckInductionMachine(TBaseElement& element, const char* caption, int choiceCount,
                                  const char* const* resistances, const char* const* inductances);
// No negative resistance or M, no inductance at or below 0 (null-ended name lists).
std::string CheckWindingValues(TBaseElement& element, const char* caption, const char* const* resistances,
                               const char* const* inductances);
// The refusal of a winding matrix that is not positive definite, naming M.
std::string IndefiniteWindings(TBaseElement& element, const char* caption);
// Windings a, b crossed with l, v (La … Lv, M): positive definite at every angle.
std::string CheckCrossedPairs(TBaseElement& element, const char* caption);
