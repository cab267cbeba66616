#pragma once

class TBaseElement;
struct TLoadRules;

// The state of a DC machine's armature and rotor, and the companion that folds the rotor's
// equation of motion into the armature branch by one backward-Euler step of
//   La·di/dt + Ra·i + K·ω = U,   Jd·dω/dt = K·i − M
// with the load torque M of the update held over the step. The branch carries
// ArmatureG·(U + ArmatureE) from the positive terminal to the negative one.
struct TDcArmature {
    // Fields as a run starts: the run's parameters and Mc as the load; the speeds, currents,
    // times, the angle integral and the companion values 0, so that a second run repeats the first.
    void ResetArmature(double r, double l, double inertia, double mc);
    // The time step and the load torque of the update at t.
    void AdvanceLoad(TBaseElement& element, const TLoadRules& rules, double t, double nominalSpeed);
    // The companion and the new current and speed with coupling k from the voltage u; ends
    // the update at t.
    void StepArmature(double k, double u, double t);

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
};
