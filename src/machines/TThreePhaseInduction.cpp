/*
 * Steps the six phase windings of the three-phase induction motor by backward Euler in closed
 * form. ResetWindings clears every field, stores the parameters and forms a first step at θ = 0.
 * FormStep inverts the rotor block through its circulant cofactors and folds it into an effective
 * circulant stator matrix. It then has Windings probe SolveStep for Y and I0, and turns the
 * previous fluxes into the stator EMFs. Each later step calls FinishStep at the accepted voltages,
 * which stores fluxes and returns the torque, and then FormStep at the new angle.
 */
#include "machines/TThreePhaseInduction.h"

#include <cmath>

namespace {

// Values that would divide by (almost) nothing keep 1e-10 with their sign; 0 counts as positive.
double Guarded(double x)
{
    // Keeps a near-zero divisor from blowing up while keeping its sign: 3e-11 becomes 1e-10,
    // −3e-11 becomes −1e-10, and an exact 0 becomes +1e-10.
    if (std::fabs(x) >= 1e-10)
        return x;
    return x < 0.0 ? -1e-10 : 1e-10;
}

} // namespace

void TThreePhaseInduction::ResetWindings(double rc, double lc, double rp, double lp, double mutual, double h)
{
    *this = TThreePhaseInduction{};
    StatorR = rc;
    StatorL = lc;
    RotorR = rp;
    RotorL = lp;
    Mutual = mutual;
    FormStep(0.0, h);
}

void TThreePhaseInduction::FormStep(double theta, double dt)
{
    const double M = Mutual;
    StepDt = dt;
    c0 = std::cos(theta);
    cp = std::cos(theta + ThirdTurn);
    cm = std::cos(theta - ThirdTurn);
    s0 = std::sin(theta);
    sp = std::sin(theta + ThirdTurn);
    sm = std::sin(theta - ThirdTurn);
    // m = M·cos(2π/3) = −M/2; M = 0.001 gives m = −0.0005.
    m = M * std::cos(ThirdTurn);
    Lr = RotorR * dt + RotorL;
    // The rotor block is circulant with diagonal Lr and off-diagonal m, and its determinant Lr³ −
    // 3Lr·m² + 2m³ equals (Lr − m)²(Lr + 2m).
    DetR = Guarded(Lr * Lr * Lr - 3.0 * Lr * m * m + 2.0 * m * m * m);
    // The inverse of that block has d on its diagonal and o elsewhere, both divided by DetR;
    // SolveStep and the e, v, w rows both use it.
    d = Lr * Lr - m * m;
    o = m * m - Lr * m;
    // Stator A's coupling row times the rotor inverse; the B and C rows are the same three values
    // shifted cyclically, as the EMFs below and SolveStep use them.
    e = Guarded((M / DetR) * (d * c0 + o * cp + o * cm));
    v = Guarded((M / DetR) * (o * c0 + d * cp + o * cm));
    w = Guarded((M / DetR) * (o * c0 + o * cp + d * cm));
    Z0 = StatorR * dt + StatorL - M * (e * c0 + v * cp + w * cm);
    Z1 = m - M * (e * cm + v * c0 + w * cp);
    Z2 = m - M * (e * cp + v * cm + w * c0);
    // Determinant of the circulant with first row Z0, Z1, Z2; q0, q1, q2 are its cofactors, so
    // each row of the inverse is a cyclic shift of q over S.
    S = Guarded(Z0 * Z0 * Z0 + Z1 * Z1 * Z1 + Z2 * Z2 * Z2 - 3.0 * Z0 * Z1 * Z2);
    q0 = Z0 * Z0 - Z1 * Z2;
    q1 = Z2 * Z2 - Z0 * Z1;
    q2 = Z1 * Z1 - Z0 * Z2;

    // This has to follow the coefficients above, because Form calls SolveStep with unit voltages
    // and then with history alone.
    Windings.Form([this](const TVector& u, bool history) { return SolveStep(u, history); });
    const TVector& p = PsiPrev;
    // The stator history after the rotor's share is removed, expressed as a series EMF over dt;
    // the rotor branches keep an EMF of 0.
    StatorEmf[0] = -(p[0] - e * p[3] - v * p[4] - w * p[5]) / dt;
    StatorEmf[1] = -(p[1] - w * p[3] - e * p[4] - v * p[5]) / dt;
    StatorEmf[2] = -(p[2] - v * p[3] - w * p[4] - e * p[5]) / dt;
}

TThreePhaseInduction::TVector TThreePhaseInduction::SolveStep(const TVector& u, bool history) const
{
    const double M = Mutual;
    const double dt = StepDt;
    // Without history the previous fluxes count as zero, which gives Y's columns from unit
    // voltages.
    const TVector p = history ? PsiPrev : TVector{};
    // The rotor's ψ′ shifted by its voltage over the step.
    const double pa = u[3] * dt + p[3], pb = u[4] * dt + p[4], pc = u[5] * dt + p[5];
    // The stator right-hand side dt·u + ψ′, less what the rotor's shifted flux induces through e,
    // v and w.
    const double wA = dt * u[0] + p[0] - (e * pa + v * pb + w * pc);
    const double wB = dt * u[1] + p[1] - (w * pa + e * pb + v * pc);
    const double wC = dt * u[2] + p[2] - (v * pa + w * pb + e * pc);
    TVector i{};
    i[0] = (q0 * wA + q1 * wB + q2 * wC) / S;
    i[1] = (q2 * wA + q0 * wB + q1 * wC) / S;
    i[2] = (q1 * wA + q2 * wB + q0 * wC) / S;
    // Once the stator currents are known, the rotor right-hand side loses their coupling and goes
    // through the rotor inverse.
    const double rA = pa - M * (c0 * i[0] + cm * i[1] + cp * i[2]);
    const double rB = pb - M * (cp * i[0] + c0 * i[1] + cm * i[2]);
    const double rC = pc - M * (cm * i[0] + cp * i[1] + c0 * i[2]);
    i[3] = (d * rA + o * (rB + rC)) / DetR;
    i[4] = (d * rB + o * (rA + rC)) / DetR;
    i[5] = (d * rC + o * (rA + rB)) / DetR;
    return i;
}

double TThreePhaseInduction::FinishStep(const TVector& u)
{
    const double M = Mutual;
    PhaseU = u;
    // The currents come from the Y and I0 that the step was solved with, so they match the
    // circuit's branch currents.
    const TVector i = Windings.Currents(u);
    StatorI = {i[0], i[1], i[2]};
    RotorI = {i[3], i[4], i[5]};
    const double isA = i[0], isB = i[1], isC = i[2], irA = i[3], irB = i[4], irC = i[5];
    const double Lc = StatorL, Lp = RotorL;
    // ψ = L(θ)·i at the step's cosines; the rotor rows use the transposed coupling.
    Psi[0] = Lc * isA + m * (isB + isC) + M * (c0 * irA + cp * irB + cm * irC);
    Psi[1] = Lc * isB + m * (isA + isC) + M * (cm * irA + c0 * irB + cp * irC);
    Psi[2] = Lc * isC + m * (isA + isB) + M * (cp * irA + cm * irB + c0 * irC);
    Psi[3] = Lp * irA + m * (irB + irC) + M * (c0 * isA + cm * isB + cp * isC);
    Psi[4] = Lp * irB + m * (irA + irC) + M * (cp * isA + c0 * isB + cm * isC);
    Psi[5] = Lp * irC + m * (irA + irB) + M * (cm * isA + cp * isB + c0 * isC);
    PsiPrev = Psi;
    // The torque is −M times the sum of stator and rotor current products weighted by the sines of
    // the coupling angles.
    return -M * (isA * (irA * s0 + irB * sp + irC * sm) + isB * (irA * sm + irB * s0 + irC * sp) +
                 isC * (irA * sp + irB * sm + irC * s0));
}
