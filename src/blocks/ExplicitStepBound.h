#pragma once
#include <complex>
#include <limits>
#include <vector>

// The roots of a0·s^n + a1·s^(n-1) + … + an (a0 ≠ 0, coefficients highest power first), each
// as often as its multiplicity.
std::vector<std::complex<double>> PolynomialRoots(const std::vector<double>& coefficients);

// The largest step h with |1 + h·λ| ≤ 1 for every root λ of the denominator whose real part is
// below zero: beyond it the explicit Euler step of a decaying mode grows without bound. Roots
// at zero (an integrator) and roots whose true response does not decay bound nothing; infinity
// when no root bounds the step.
double LargestExplicitStep(const std::vector<double>& denominator);

// Relative slack of that bound, for the rounding of the roots.
inline constexpr double ExplicitStepSlack = 1e-6;
