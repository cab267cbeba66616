#include "machines/TSelsinWindings.h"

#include <cmath>

namespace {

constexpr double ThirdTurnAngle = 2.0943951023931953;

// Values that would divide by (almost) nothing keep 1e-10 with their sign; 0 counts as positive.
double Guarded(double x)
{
    if (std::fabs(x) >= 1e-10)
        return x;
    return x < 0.0 ? -1e-10 : 1e-10;
}

} // namespace

std::array<double, 3> PhaseCosines(double theta)
{
    return {std::cos(theta), std::cos(theta + ThirdTurnAngle), std::cos(theta - ThirdTurnAngle)};
}

std::array<double, 3> PhaseSines(double theta)
{
    return {std::sin(theta), std::sin(theta + ThirdTurnAngle), std::sin(theta - ThirdTurnAngle)};
}

bool SelsinWindingsDefinite(double lc, double lp, double m)
{
    return lc > 0.0 && lp > m && lc * (lp + m / 2.0) > 1.5 * m * m;
}

void TSelsinWindings::ResetWindings(double rc, double lc, double rp, double lp, double mutual, double h,
                                    const std::array<double, 3>& k)
{
    *this = TSelsinWindings{};
    StatorR = rc;
    StatorL = lc;
    RotorR = rp;
    RotorL = lp;
    Mutual = mutual;
    FormStep(k, h);
}

void TSelsinWindings::FormStep(const std::array<double, 3>& k, double h)
{
    const double M = Mutual;
    K = k;
    StepH = h;
    m = std::cos(ThirdTurnAngle) * M;
    X = RotorR * h + RotorL;
    const double m2 = m * m;
    D = Guarded(X * X * X - 3.0 * X * m2 + 2.0 * m2 * m);
    const double d = X * X - m2, o = m2 - X * m;
    Kr = {(M / D) * (d * k[0] + o * k[1] + o * k[2]), (M / D) * (o * k[0] + d * k[1] + o * k[2]),
          (M / D) * (o * k[0] + o * k[1] + d * k[2])};
    for (double& kx : Kr)
        kx = Guarded(kx);
    De = Guarded(StatorR * h + StatorL - M * (Kr[0] * k[0] + Kr[1] * k[1] + Kr[2] * k[2]));
    Dr = Guarded((2.0 * X + M) * (M - X));
    Gr = (M - 2.0 * X) * h / Dr;

    Coupling.Form([this](const TVector& u, bool history) { return SolveStep(u, history); });
}

TSelsinWindings::TVector TSelsinWindings::SolveStep(const TVector& u, bool history) const
{
    const double M = Mutual, h = StepH;
    const TVector p = history ? PsiPrev : TVector{};
    const double iA = (u[0] - Kr[0] * u[1] - Kr[1] * u[2] - Kr[2] * u[3]) * (h / De) -
                      ((Kr[0] * p[1] + Kr[1] * p[2] + Kr[2] * p[3]) - p[0]) / De;
    // Each phase's flux without the stator's part, then the rotor block's inverse.
    const double wa = p[1] - M * K[0] * iA, wb = p[2] - M * K[1] * iA, wc = p[3] - M * K[2] * iA;
    const double off = M / Dr;
    return {iA, (wa / h + u[1]) * Gr - (h * u[2] + wb + wc + h * u[3]) * off,
            (wb / h + u[2]) * Gr - (h * u[3] + wc + wa + h * u[1]) * off,
            (wc / h + u[3]) * Gr - (h * u[2] + wb + wa + h * u[1]) * off};
}

void TSelsinWindings::FinishStep(const TVector& u)
{
    const double M = Mutual;
    U = u;
    const TVector i = Coupling.Currents(u);
    ExcitationI = i[0];
    RotorI = {i[1], i[2], i[3]};
    const double iA = i[0], ia = i[1], ib = i[2], ic = i[3];
    Psi[0] = StatorL * iA + M * (K[0] * ia + K[1] * ib + K[2] * ic);
    Psi[1] = RotorL * ia + m * (ib + ic) + M * K[0] * iA;
    Psi[2] = RotorL * ib + m * (ia + ic) + M * K[1] * iA;
    Psi[3] = RotorL * ic + m * (ia + ib) + M * K[2] * iA;
    PsiPrev = Psi;
}

double TSelsinWindings::TorqueOf(const std::array<double, 3>& s) const
{
    return -Mutual * ExcitationI * (s[0] * RotorI[0] + s[1] * RotorI[1] + s[2] * RotorI[2]);
}
