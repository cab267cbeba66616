#pragma once
#include <climits>
#include <cstddef>
#include <memory>
#include <new>

#include "platform/Check.h"
#include "simulation/TValue.h"

// y * x, refused when it does not fit an int; the product is never formed past the limit.
inline std::size_t CheckedCount(std::size_t y, std::size_t x)
{
    constexpr std::size_t limit = INT_MAX;
    Check(y <= limit && x <= limit && (y == 0 || x <= limit / y), "ysize*xsize<=INT_MAX");
    return y * x;
}

// Dense row-major matrix; element (y, x) is at y*xsize + x. A column vector is n x 1.
// The element count is checked to fit an int before anything is allocated, so that the int
// rows and flat positions of the engine and Count never overflow whatever sizes a damaged
// file asks for.
template <class T>
class TMatrix {
public:
    TMatrix() = default;
    TMatrix(int ysize, int xsize) { Allocate(ysize, xsize); }
    TMatrix(std::size_t ysize, std::size_t xsize) { Allocate(ysize, xsize); }
    TMatrix(const TMatrix& A) { *this = A; }
    TMatrix(TMatrix&& A) noexcept { Swap(A); }
    ~TMatrix() { delete[] base; }

    void Allocate(int y, int x)
    {
        Check(x >= 0 && y >= 0, "x>=0 && y>=0");
        Allocate(static_cast<std::size_t>(y), static_cast<std::size_t>(x));
    }

    void Allocate(std::size_t y, std::size_t x)
    {
        const std::size_t count = CheckedCount(y, x);
        delete[] base;
        base = nullptr;
        ysize = y;
        xsize = x;
        if (count != 0) {
            base = new (std::nothrow) T[count]();
            if (base == nullptr) {
                ysize = xsize = 0;
                Check(false, "base");
            }
        }
    }

    TMatrix& operator=(const TMatrix& A)
    {
        if (this == &A)
            return *this;
        if (ysize != A.ysize || xsize != A.xsize)
            Allocate(A.ysize, A.xsize);
        for (int p = 0; p < Count(); ++p)
            base[p] = A.base[p];
        return *this;
    }
    TMatrix& operator=(TMatrix&& A) noexcept
    {
        Swap(A);
        return *this;
    }

    // Row access; the column index is not checked.
    T* operator[](int y)
    {
        Check(HasRow(y), "y>=0 && y<ysize");
        return base + static_cast<std::size_t>(y) * xsize;
    }
    const T* operator[](int y) const
    {
        Check(HasRow(y), "y>=0 && y<ysize");
        return base + static_cast<std::size_t>(y) * xsize;
    }

    // Flat access by position, unchecked: vectors and flat Jacobian positions.
    T& operator()(int p) { return base[p]; }
    const T& operator()(int p) const { return base[p]; }

    int Count() const { return static_cast<int>(ysize * xsize); }
    // Whether y is one of the rows (the engine's rows are int).
    bool HasRow(int y) const { return y >= 0 && static_cast<std::size_t>(y) < ysize; }

    T* base = nullptr;
    std::size_t ysize = 0;
    std::size_t xsize = 0;

private:
    void Swap(TMatrix& A) noexcept
    {
        std::swap(base, A.base);
        std::swap(ysize, A.ysize);
        std::swap(xsize, A.xsize);
    }
};

using matrix = TMatrix<TValue>;

inline double ReadElement(double v) { return v; }
inline double ReadElement(const TValue& v) { return v.GetValue(); }

// Arithmetic reads every operand element once per use and yields plain (Static) numbers.
template <class T>
TMatrix<T> operator+(const TMatrix<T>& A, const TMatrix<T>& B)
{
    Check(B.ysize == A.ysize && B.xsize == A.xsize, "ysize==A.ysize && xsize==A.xsize");
    TMatrix<T> R(A.ysize, A.xsize);
    for (int p = 0; p < R.Count(); ++p)
        R(p) = ReadElement(A(p)) + ReadElement(B(p));
    return R;
}

template <class T>
TMatrix<T> operator-(const TMatrix<T>& A, const TMatrix<T>& B)
{
    Check(B.ysize == A.ysize && B.xsize == A.xsize, "ysize==A.ysize && xsize==A.xsize");
    TMatrix<T> R(A.ysize, A.xsize);
    for (int p = 0; p < R.Count(); ++p)
        R(p) = ReadElement(A(p)) - ReadElement(B(p));
    return R;
}

template <class T>
TMatrix<T> operator*(const TMatrix<T>& A, const TMatrix<T>& B)
{
    Check(B.ysize == A.xsize, "xsize==A.ysize");
    TMatrix<T> R(A.ysize, B.xsize);
    for (std::size_t i = 0; i < A.ysize; ++i)
        for (std::size_t j = 0; j < B.xsize; ++j) {
            double sum = 0.0;
            for (std::size_t k = 0; k < A.xsize; ++k) {
                // The left factor is read first, so callbacks see a fixed order.
                const double a = ReadElement(A.base[i * A.xsize + k]);
                sum += a * ReadElement(B.base[k * B.xsize + j]);
            }
            R.base[i * B.xsize + j] = sum;
        }
    return R;
}

template <class T>
TMatrix<T> operator*(const TMatrix<T>& A, double s)
{
    TMatrix<T> R(A.ysize, A.xsize);
    for (int p = 0; p < R.Count(); ++p)
        R(p) = ReadElement(A(p)) * s;
    return R;
}

template <class T>
TMatrix<T> operator-(const TMatrix<T>& A)
{
    TMatrix<T> R(A.ysize, A.xsize);
    for (int p = 0; p < R.Count(); ++p)
        R(p) = -ReadElement(A(p));
    return R;
}

// Copies the elements as they are: a callback stays a callback.
template <class T>
TMatrix<T> Transpose(const TMatrix<T>& A)
{
    TMatrix<T> R(A.xsize, A.ysize);
    for (std::size_t i = 0; i < A.ysize; ++i)
        for (std::size_t j = 0; j < A.xsize; ++j)
            R.base[j * A.ysize + i] = A.base[i * A.xsize + j];
    return R;
}
