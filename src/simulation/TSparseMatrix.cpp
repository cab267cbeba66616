#include "simulation/TSparseMatrix.h"

#include <algorithm>
#include <cstddef>

#include "platform/Check.h"

namespace {

const TValue Zero{};

} // namespace

void TSparseMatrix::Allocate(int y, int x)
{
    Check(x >= 0 && y >= 0, "x>=0 && y>=0");
    CheckedCount(static_cast<std::size_t>(y), static_cast<std::size_t>(x));
    ysize = y;
    xsize = x;
    Rows.assign(static_cast<std::size_t>(y), {});
}

const std::vector<TSparseMatrix::TEntry>& TSparseMatrix::Row(int y) const
{
    Check(y >= 0 && y < ysize, "y>=0 && y<ysize");
    return Rows[static_cast<std::size_t>(y)];
}

const TValue& TSparseMatrix::At(int y, int x) const
{
    Check(x >= 0 && x < xsize, "x>=0 && x<xsize");
    const std::vector<TEntry>& row = Row(y);
    const auto it = std::lower_bound(row.begin(), row.end(), x, [](const TEntry& e, int c) { return e.Column < c; });
    return it != row.end() && it->Column == x ? it->Value : Zero;
}

void TSparseMatrix::Set(int y, int x, const TValue& v)
{
    Check(x >= 0 && x < xsize, "x>=0 && x<xsize");
    Check(y >= 0 && y < ysize, "y>=0 && y<ysize");
    std::vector<TEntry>& row = Rows[static_cast<std::size_t>(y)];
    const auto it = std::lower_bound(row.begin(), row.end(), x, [](const TEntry& e, int c) { return e.Column < c; });
    if (it != row.end() && it->Column == x)
        it->Value = v;
    else
        row.insert(it, TEntry{x, v});
}

matrix TSparseMatrix::Dense() const
{
    matrix m(ysize, xsize);
    for (int y = 0; y < ysize; ++y)
        for (const TEntry& e : Rows[static_cast<std::size_t>(y)])
            m[y][e.Column] = e.Value;
    return m;
}
