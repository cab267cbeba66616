#include "machines/TCrossedWindings.h"

#include <cmath>

namespace {

enum { wa, wb, wl, wv };

// det never reaches 0: below 1e-20 in magnitude it keeps 1e-20 with its sign.
double GuardedDet(double x)
{
    if (std::fabs(x) >= 1e-20)
        return x;
    return x < 0.0 ? -1e-20 : 1e-20;
}

} // namespace

void TCrossedWindings::ResetWindings(const TVector& r, const TVector& l, double m, double dt)
{
    *this = TCrossedWindings{};
    R = r;
    L = l;
    Mutual = m;
    FormStep(0.0, dt);
}

void TCrossedWindings::FormStep(double theta, double dt)
{
    const double M = Mutual;
    StepDt = dt;
    s = std::sin(theta);
    c = std::cos(theta);
    Xl = R[wl] * dt + L[wl];
    Xv = R[wv] * dt + L[wv];
    a11 = R[wa] * dt + L[wa] - M * M * c * c / Xl - M * M * s * s / Xv;
    a12 = -M * M * s * c / Xl + M * M * s * c / Xv;
    ha = PsiPrev[wa] - PsiPrev[wl] * M * c / Xl + PsiPrev[wv] * M * s / Xv;
    a21 = a12;
    a22 = R[wb] * dt + L[wb] - M * M * s * s / Xl - M * M * c * c / Xv;
    hb = PsiPrev[wb] - PsiPrev[wl] * M * s / Xl - PsiPrev[wv] * M * c / Xv;
    Det = GuardedDet(a11 * a22 - a21 * a12);
    Windings.Form([this](const TVector& u, bool history) { return SolveStep(u, history); });
}

TCrossedWindings::TVector TCrossedWindings::SolveStep(const TVector& u, bool history) const
{
    const double M = Mutual, dt = StepDt;
    const double pl = history ? PsiPrev[wl] : 0.0, pv = history ? PsiPrev[wv] : 0.0;
    const double ra = u[wa] * dt + (history ? ha : 0.0) - u[wl] * dt * M * c / Xl + u[wv] * dt * M * s / Xv;
    const double rb = u[wb] * dt + (history ? hb : 0.0) - u[wl] * dt * M * s / Xl - u[wv] * dt * M * c / Xv;
    const double ia = (ra * a22 - rb * a12) / Det;
    const double ib = (a11 * rb - a21 * ra) / Det;
    return {ia, ib, (u[wl] * dt + pl - M * ia * c - M * ib * s) / Xl,
            (u[wv] * dt + pv + M * ia * s - M * ib * c) / Xv};
}

void TCrossedWindings::FinishStep(const TVector& u)
{
    const double M = Mutual;
    U = u;
    I = Windings.Currents(u);
    const double ia = I[wa], ib = I[wb], il = I[wl], iv = I[wv];
    Psi[wa] = L[wa] * ia + M * il * c - M * iv * s;
    Psi[wb] = L[wb] * ib + M * il * s + M * iv * c;
    Psi[wl] = L[wl] * il + M * ia * c + M * ib * s;
    Psi[wv] = L[wv] * iv - M * ia * s + M * ib * c;
    PsiPrev = Psi;
}
