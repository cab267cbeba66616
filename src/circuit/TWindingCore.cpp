#include "circuit/TWindingCore.h"

#include <cmath>

namespace {

struct TStepMatrix {
    double A, B, D;
};

TStepMatrix StepMatrix(const TWindingParams& p, double h)
{
    const double magnetizing = p.rm + p.Lm / h;
    return {p.r1 + p.Ls1 / h + magnetizing, magnetizing / p.k, p.r2 + p.Ls2 / h + magnetizing / (p.k * p.k)};
}

} // namespace

bool TWindingCore::Singular(const TWindingParams& p, double h)
{
    const TStepMatrix m = StepMatrix(p, h);
    const double det = m.A * m.D - m.B * m.B;
    // The products cancel to rounding when nothing but the magnetizing branch is there.
    return !(std::fabs(det) > 1e-13 * std::fabs(m.A * m.D)) || !std::isfinite(det);
}

void TWindingCore::Prepare(const TWindingParams& p, double h, bool open1, bool open2)
{
    P = p;
    H = h;
    Open1 = open1;
    Open2 = open2;
    const TStepMatrix m = StepMatrix(p, h);
    A = m.A;
    B = m.B;
    D = m.D;
    const double det = A * D - B * B;
    G1 = open1 ? 0.0 : open2 ? 1.0 / A : D / det;
    G2 = open2 ? 0.0 : open1 ? 1.0 / D : A / det;
    I1 = I2 = PrevI1 = PrevI2 = 0.0;
    TakeHistory();
}

void TWindingCore::TakeHistory()
{
    const double im = I1 + I2 / P.k;
    H1 = P.Ls1 / H * I1 + P.Lm / H * im;
    H2 = P.Ls2 / H * I2 + P.Lm / (H * P.k) * im;
}

void TWindingCore::Advance(double u1, double u2)
{
    PrevI1 = I1;
    PrevI2 = I2;
    I1 = Open1 ? 0.0 : G1 * (u1 + Emf1(u2));
    I2 = Open2 ? 0.0 : G2 * (u2 + Emf2(u1));
    TakeHistory();
}

double TWindingCore::Emf1(double u2) const
{
    if (Open1)
        return 0.0;
    return Open2 ? H1 : H1 - B / D * (u2 + H2);
}

double TWindingCore::Emf2(double u1) const
{
    if (Open2)
        return 0.0;
    return Open1 ? H2 : H2 - B / A * (u1 + H1);
}
