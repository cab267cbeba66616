#include "blocks/ExplicitStepBound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using TComplex = std::complex<double>;

constexpr int MaxIterations = 500;
// Roots whose real part is below this share of their modulus count as lying on the
// imaginary axis.
constexpr double MarginalShare = 1e-9;

// p(z) and p'(z) of the monic polynomial with the coefficients c (highest power first, c[0]=1).
void Evaluate(const std::vector<double>& c, TComplex z, TComplex& p, TComplex& dp)
{
    p = c[0];
    dp = 0.0;
    for (std::size_t k = 1; k < c.size(); ++k) {
        dp = dp * z + p;
        p = p * z + c[k];
    }
}

// The simultaneous iteration of Ehrlich and Aberth on a monic polynomial whose roots lie in
// the unit disc.
std::vector<TComplex> UnitDiscRoots(const std::vector<double>& c)
{
    const std::size_t n = c.size() - 1;
    std::vector<TComplex> z(n);
    // Points on the circle of the roots' geometric mean modulus, turned off the real axis so
    // that no start sits on a real polynomial's symmetry.
    const double radius = std::pow(std::fabs(c[n]), 1.0 / static_cast<double>(n));
    for (std::size_t k = 0; k < n; ++k)
        z[k] = std::polar(radius, 2.0 * std::numbers::pi * (static_cast<double>(k) + 0.25) / static_cast<double>(n));
    std::vector<char> done(n, 0);
    for (int iteration = 0; iteration < MaxIterations; ++iteration) {
        bool moving = false;
        for (std::size_t k = 0; k < n; ++k) {
            if (done[k])
                continue;
            TComplex p, dp;
            Evaluate(c, z[k], p, dp);
            if (p == 0.0) {
                done[k] = 1;
                continue;
            }
            const TComplex ratio = p / dp;
            TComplex sum = 0.0;
            for (std::size_t j = 0; j < n; ++j)
                if (j != k)
                    sum += 1.0 / (z[k] - z[j]);
            const TComplex step = ratio / (1.0 - ratio * sum);
            if (!std::isfinite(step.real()) || !std::isfinite(step.imag())) {
                done[k] = 1;
                continue;
            }
            z[k] -= step;
            if (std::abs(step) <= 1e-15 * std::max(std::abs(z[k]), 1e-300))
                done[k] = 1;
            else
                moving = true;
        }
        if (!moving)
            break;
    }
    return z;
}

} // namespace

std::vector<TComplex> PolynomialRoots(const std::vector<double>& coefficients)
{
    std::size_t n = coefficients.size();
    std::vector<TComplex> roots;
    // Trailing zeros are roots at zero.
    while (n > 1 && coefficients[n - 1] == 0.0) {
        roots.push_back(0.0);
        --n;
    }
    if (n < 2)
        return roots;
    const double a0 = coefficients[0];
    const std::size_t degree = n - 1;
    if (degree == 1) {
        roots.push_back(-coefficients[1] / a0);
        return roots;
    }
    const double b = coefficients[1] / a0, c = degree == 2 ? coefficients[2] / a0 : 0.0;
    const double discriminant = b * b - 4.0 * c;
    if (degree == 2 && std::isfinite(discriminant)) {
        // The quadratic's own formula keeps a pair on the imaginary axis exactly there.
        if (discriminant < 0.0) {
            const double im = std::sqrt(-discriminant) / 2.0;
            roots.push_back({-b / 2.0, im});
            roots.push_back({-b / 2.0, -im});
            return roots;
        }
        const double q = -(b + std::copysign(std::sqrt(discriminant), b)) / 2.0;
        roots.push_back(q);
        roots.push_back(q != 0.0 ? c / q : 0.0);
        return roots;
    }
    // Fujiwara's bound R on the roots' moduli; s = R·σ puts them in the unit disc. Each scaled
    // coefficient is formed in logarithms, since R^k over a long polynomial leaves the range of
    // double long before the coefficient does.
    double bound = 0.0;
    for (std::size_t k = 1; k <= degree; ++k) {
        const double ratio = std::fabs(coefficients[k] / a0) / (k == degree ? 2.0 : 1.0);
        if (ratio > 0.0)
            bound = std::max(bound, std::pow(ratio, 1.0 / static_cast<double>(k)));
    }
    bound *= 2.0;
    std::vector<double> scaled(degree + 1, 0.0);
    scaled[0] = 1.0;
    for (std::size_t k = 1; k <= degree; ++k) {
        const double a = coefficients[k] / a0;
        if (a != 0.0)
            scaled[k] = std::copysign(std::exp(std::log(std::fabs(a)) - static_cast<double>(k) * std::log(bound)), a);
    }
    for (const TComplex& sigma : UnitDiscRoots(scaled))
        roots.push_back(sigma * bound);
    return roots;
}

double LargestExplicitStep(const std::vector<double>& denominator)
{
    double largest = std::numeric_limits<double>::infinity();
    for (const TComplex& lambda : PolynomialRoots(denominator)) {
        const double re = lambda.real();
        // A pair that the iteration leaves a rounding off the imaginary axis does not decay.
        if (!(re < -MarginalShare * std::abs(lambda)))
            continue;
        // |1 + hλ|² = 1 + 2h·Re λ + h²|λ|² ≤ 1.
        largest = std::min(largest, -2.0 * re / std::norm(lambda));
    }
    return largest;
}
