#include "viewer/NiceStep.h"

#include <cmath>

namespace {

// m·10^k with one rounding, so that 5·10^-2 is the double nearest to 0.05.
double Scaled(double m, int k)
{
    double power = 1;
    for (int i = 0; i < (k < 0 ? -k : k); ++i)
        power *= 10;
    return k < 0 ? m / power : m * power;
}

bool PositiveFinite(double v) { return v > 0 && std::isfinite(v); }

} // namespace

float NiceStep(double d, double a, double b, double c)
{
    if (!PositiveFinite(a) || !PositiveFinite(b) || !PositiveFinite(c)) {
        a = 1;
        b = 2;
        c = 5;
    }
    if (!PositiveFinite(d))
        d = 1;
    int n = 0;
    // The window (0.15c, 1.5c] spans one decade, so every positive double lands in it; the
    // bound only guards against a rounding that could bounce between its edges.
    for (int guard = 0; (d <= 0.15 * c || d > 1.5 * c) && guard < 4000; ++guard) {
        if (d <= 0.15 * c) {
            d = 10 * d;
            --n;
        }
        if (d > 1.5 * c) {
            d = 0.1 * d;
            ++n;
        }
    }
    const double mantissa = d <= 1.5 * a ? a : d <= 1.5 * b ? b : c;
    return static_cast<float>(Scaled(mantissa, n - 1));
}
