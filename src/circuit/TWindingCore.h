#pragma once

// The two coupled windings of a single-phase transformer, both currents counted into the
// like-polarity ends, the magnetizing current im = i1 + i2/k through rm in series with Lm:
//   u1 = r1·i1 + Ls1·di1/dt + e,  u2 = r2·i2 + Ls2·di2/dt + e/k,  e = rm·im + Lm·dim/dt.
// A backward-Euler step of h makes them M·i = u + H with the history H of the last step's
// currents. Each winding is one branch i = G·(u + E) of the engine; solving the 2×2 system
// for one current gives G as the diagonal of M's inverse and E as the history term plus the
// other winding's voltage and history weighted by the inverse's off-diagonal over diagonal.
// E is evaluated with the other winding's present voltage, so the engine's Jacobian carries
// the coupling and each step is the implicit step of the two windings together.
struct TWindingParams {
    double k = 1.0;
    double Lm = 0.0;
    double rm = 0.0;
    double r1 = 0.0;
    double r2 = 0.0;
    double Ls1 = 0.0;
    double Ls2 = 0.0;
};

class TWindingCore {
public:
    // A winding whose two ends both have no wire is open: it carries no current and the
    // other takes the single-winding step.
    void Prepare(const TWindingParams& p, double h, bool open1, bool open2);
    // The currents that the last step's voltages gave with the history before it; they
    // become the history of the coming step.
    void Advance(double u1, double u2);
    double Emf1(double u2) const;
    double Emf2(double u1) const;
    // The step's matrix is singular (no resistance nor leakage on either winding).
    static bool Singular(const TWindingParams& p, double h);

    double G1 = 0.0;
    double G2 = 0.0;
    // The solved currents of the last step and of the step before.
    double I1 = 0.0;
    double I2 = 0.0;
    double PrevI1 = 0.0;
    double PrevI2 = 0.0;

private:
    void TakeHistory();

    TWindingParams P;
    double H = 0.0;
    bool Open1 = false;
    bool Open2 = false;
    // M = [A B; B D] and the history terms of the coming step.
    double A = 0.0;
    double B = 0.0;
    double D = 0.0;
    double H1 = 0.0;
    double H2 = 0.0;
};
