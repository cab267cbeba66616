#include "machines/TCrossedWindings.h"

namespace {

enum { wa, wb, wl, wv };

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
    FormPairs(theta, dt);
    Windings.Form([this](const TVector& u, bool history) { return SolveStep(u, history); });
}

TCrossedWindings::TVector TCrossedWindings::SolveStep(const TVector& u, bool history) const
{
    const double M = Mutual, dt = StepDt;
    const double pl = history ? PsiPrev[wl] : 0.0, pv = history ? PsiPrev[wv] : 0.0;
    const double ra = u[wa] * dt + (history ? ha : 0.0) - u[wl] * dt * M * c / Xl + u[wv] * dt * M * s / Xv;
    const double rb = u[wb] * dt + (history ? hb : 0.0) - u[wl] * dt * M * s / Xl - u[wv] * dt * M * c / Xv;
    const auto [ia, ib] = SolveFirstPair(ra, rb);
    const auto [il, iv] = SolveSecondPair(ia, ib, u[wl] * dt + pl, u[wv] * dt + pv);
    return {ia, ib, il, iv};
}

void TCrossedWindings::FinishStep(const TVector& u)
{
    U = u;
    KeepStep(Windings.Currents(u));
}
