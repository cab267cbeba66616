#include "machines/TCrossedPairs.h"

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

void TCrossedPairs::FormPairs(double theta, double dt)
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
}

TCrossedPairs::TPair TCrossedPairs::SolveFirstPair(double ra, double rb) const
{
    return {(ra * a22 - rb * a12) / Det, (a11 * rb - a21 * ra) / Det};
}

TCrossedPairs::TPair TCrossedPairs::SecondPairDrive(double ia, double ib, double dl, double dv) const
{
    const double M = Mutual;
    return {dl - M * ia * c - M * ib * s, dv + M * ia * s - M * ib * c};
}

TCrossedPairs::TPair TCrossedPairs::SolveSecondPair(double ia, double ib, double dl, double dv) const
{
    const TPair drive = SecondPairDrive(ia, ib, dl, dv);
    return {drive[0] / Xl, drive[1] / Xv};
}

void TCrossedPairs::KeepStep(const std::array<double, 4>& i)
{
    const double M = Mutual;
    I = i;
    const double ia = I[wa], ib = I[wb], il = I[wl], iv = I[wv];
    Psi[wa] = L[wa] * ia + M * il * c - M * iv * s;
    Psi[wb] = L[wb] * ib + M * il * s + M * iv * c;
    Psi[wl] = L[wl] * il + M * ia * c + M * ib * s;
    Psi[wv] = L[wv] * iv - M * ia * s + M * ib * c;
    PsiPrev = Psi;
}
