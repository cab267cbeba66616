#pragma once
// The algebra the winding tests write their expectations in: small square matrices of real
// or complex entries, as the machines' descriptions give them.
#include <array>
#include <cmath>
#include <complex>
#include <cstddef>
#include <utility>

template <class T, std::size_t N>
using TSquare = std::array<std::array<T, N>, N>;

// a·x = b by Gaussian elimination with partial pivoting.
template <class T, std::size_t N>
std::array<T, N> Solve(TSquare<T, N> a, std::array<T, N> b)
{
    for (std::size_t c = 0; c < N; ++c) {
        std::size_t p = c;
        for (std::size_t r = c + 1; r < N; ++r)
            if (std::abs(a[r][c]) > std::abs(a[p][c]))
                p = r;
        std::swap(a[c], a[p]);
        std::swap(b[c], b[p]);
        for (std::size_t r = c + 1; r < N; ++r) {
            const T f = a[r][c] / a[c][c];
            for (std::size_t k = c; k < N; ++k)
                a[r][k] -= f * a[c][k];
            b[r] -= f * b[c];
        }
    }
    std::array<T, N> x{};
    for (std::size_t r = N; r-- > 0;) {
        T s = b[r];
        for (std::size_t k = r + 1; k < N; ++k)
            s -= a[r][k] * x[k];
        x[r] = s / a[r][r];
    }
    return x;
}

template <class T, std::size_t N>
std::array<T, N> Times(const TSquare<T, N>& a, const std::array<T, N>& x)
{
    std::array<T, N> y{};
    for (std::size_t r = 0; r < N; ++r)
        for (std::size_t k = 0; k < N; ++k)
            y[r] += a[r][k] * x[k];
    return y;
}
