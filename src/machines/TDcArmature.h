#pragma once

class TBaseElement;
struct TLoadRules;

// The state of a DC machine's armature and rotor, and the companion that folds the rotor's
// equation of motion into the armature branch by one backward-Euler step of
//   La·di/dt + Ra·i + K·ω = U,   Jd·dω/dt = K·i − M
// with the load torque M of the update held over the step. The branch carries
// ArmatureG·(U + ArmatureE) from the positive terminal to the negative one.
//
// The current and speed that the next step starts from are those of the step's solution:
// the current the branch carries at the potentials the circuit solved, and the speed that
// goes with it. Taken from the voltage of the solution before, as the update at a model
// time's first read sees it, they stood one step behind the branch, and a current held at
// zero (a drive whose thyristor and diode both block) made the armature's voltage swing,
// U(n+1) = U(n) − U(n−1) + K·ω, instead of resting at the back EMF. The update still gives
// that first estimate to whatever reads the motor within the step.
struct TDcArmature {
    // Fields as a run starts: the run's parameters and Mc as the load; the speeds, currents,
    // times, the angle integral and the companion values 0, so that a second run repeats the first.
    void ResetArmature(double r, double l, double inertia, double mc);
    // The time step and the load torque of the update at t.
    void AdvanceLoad(TBaseElement& element, const TLoadRules& rules, double t, double nominalSpeed);
    // The companion with coupling k, and an estimate of the new current and speed from the
    // voltage u of the last solution; ends the update at t.
    void StepArmature(double k, double u, double t);
    // The current and speed of the step from the voltage u of its solution; they start the
    // next step. Nothing when no update ran at this step's model time.
    void AcceptArmature(double u);

    double LastTime = 0.0;
    double OmegaPrev = 0.0;
    double CurrentPrev = 0.0;
    double ArmatureR = 0.0;
    double ArmatureL = 0.0;
    double Inertia = 0.0;
    double LoadTorque = 0.0;
    double Omega = 0.0;
    double Current = 0.0;
    double Dt = 0.0;
    double Voltage = 0.0;
    double ArmatureG = 0.0;
    double ArmatureE = 0.0;
    double AngleIntegral = 0.0;
    // The coupling of the last update's companion.
    double Coupling = 0.0;
    // An update ran whose step has not been accepted yet.
    bool Pending = false;
};
