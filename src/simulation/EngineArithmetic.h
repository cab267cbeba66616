#pragma once
// Arithmetic the engine's units share; every form of a sum keeps the order of the literal one.
#include <bit>
#include <cmath>
#include <cstdint>

#include "framework/TBaseElement.h"
#include "simulation/TEquationEngine.h"

namespace EngineArithmetic {

inline bool Finite(double v) { return std::isfinite(v); }

inline bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

inline bool AllFinite(const double* v, int n)
{
    for (int i = 0; i < n; ++i)
        if (!Finite(v[i]))
            return false;
    return true;
}

// The dense product exactly as the matrix operator forms it: every term, ascending k, from 0.0.
inline void Multiply(TLinearMap& out, const TLinearMap& a, const TLinearMap& b)
{
    for (int i = 0; i < a.Rows; ++i)
        for (int j = 0; j < b.Cols; ++j) {
            double sum = 0.0;
            for (int k = 0; k < a.Cols; ++k)
                sum += a.At(i, k) * b.At(k, j);
            out.At(i, j) = sum;
        }
}

inline void SubtractIdentity(TLinearMap& out, const TLinearMap& a)
{
    for (int i = 0; i < a.Rows; ++i)
        for (int j = 0; j < a.Cols; ++j)
            out.At(i, j) = a.At(i, j) - (i == j ? 1.0 : 0.0);
}

} // namespace EngineArithmetic

inline double TEquationEngine::TRead::Read() const { return (Object->*Function)(); }
