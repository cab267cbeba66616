/*
 * These tests cover TValue, which is either a plain number (Static) or a callback bound to an
 * element (Dynamic), and the matrix types built on it. The fixture's Bound() ties each Dynamic
 * value to the one TCountingElement, so Counter.Calls tells exactly how many times any bound entry
 * was read. The tests check when matrix operations read callbacks, how sums are ordered, and how
 * sizes are checked. A refused size or index raises EAssertionFailed carrying the text of the
 * failed condition, and a refused Allocate leaves the matrix as it was.
 */
#include <climits>
#include <cstddef>
#include <functional>
#include <utility>

#include <gtest/gtest.h>

#include "framework/TBaseElement.h"
#include "framework/TScheme.h"
#include "platform/Check.h"
#include "simulation/TMatrix.h"
#include "simulation/TSparseMatrix.h"

namespace {

// Counts how often the engine reads its value.
class TCountingElement : public TBaseElement {
public:
    using TBaseElement::TBaseElement;
    // Calls is raised before Result is returned, so each read of a bound TValue adds exactly one
    // to the count.
    double Read()
    {
        ++Calls;
        return Result;
    }
    int Calls = 0;
    double Result = 2.0;
};

struct ValuesTest : ::testing::Test {
    TScheme Scheme;
    TCountingElement Counter{Scheme};
    // Every call makes a new Dynamic value bound to the same Counter, so all bound entries in one
    // test share one count.
    TValue Bound() { return TValue(&Counter, &TCountingElement::Read); }
};

// Fills in flat order with first + p; Filled(2, 2, 1.0) gives [[1, 2], [3, 4]] because flat index
// p runs along each row in turn.
matrix Filled(int rows, int cols, double first)
{
    matrix m(rows, cols);
    for (int p = 0; p < m.Count(); ++p)
        m(p) = first + p;
    return m;
}

TEST_F(ValuesTest, ValueReadsItsNumberOrCallsItsCallbackAtEveryRead)
{
    TValue plain;
    EXPECT_EQ(plain.Type, Static);
    EXPECT_EQ(plain.GetValue(), 0.0);
    TValue bound = Bound();
    // Two reads give two calls: GetValue does not cache what the callback returned.
    EXPECT_EQ(bound.GetValue(), 2.0);
    EXPECT_EQ(bound.GetValue(), 2.0);
    EXPECT_EQ(Counter.Calls, 2);

    // Copying never evaluates and the type travels with the copy.
    TValue target = 5.0;
    // Assigning the bound value copies the binding, so Calls stays at 2.
    target = bound;
    EXPECT_EQ(target.Type, Dynamic);
    EXPECT_EQ(Counter.Calls, 2);
    target = 3.0;
    EXPECT_EQ(target.Type, Static);
    EXPECT_EQ(target.GetValue(), 3.0);
}

TEST_F(ValuesTest, InvalidTypeFailsTheCheck)
{
    TValue broken;
    // 7 is neither Static nor Dynamic, so GetValue's check fails and reports its condition text.
    broken.Type = static_cast<TValueType>(7);
    try {
        broken.GetValue();
        FAIL();
    } catch (const EAssertionFailed& e) {
        EXPECT_EQ(e.Expression, "Type==Static || Type==Dynamic");
    }
}

// A damaged file can ask for a transfer function of any order: sizes whose element count
// does not fit an int are refused before anything is freed or allocated.
TEST_F(ValuesTest, SizesWhoseProductOverflowsAreRefusedAndTheMatrixIsKept)
{
    struct TCase {
        int Rows, Cols;
        bool Refused;
    };
    // 65536 * 65536 is 2^32. 46341 * 46341 = 2147488281 is just over INT_MAX. 2 * 2^30 is INT_MAX
    // + 1. Any zero dimension gives 0 elements and is accepted, even beside INT_MAX.
    const TCase cases[] = {{65536, 65536, true}, {46341, 46341, true}, {2, 1073741824, true},
                           {0, 2147483647, false}, {2147483647, 0, false}, {1, 3, false}};
    for (const TCase& c : cases) {
        // Each case starts from a 1 x 1 matrix holding 5.0, so a refusal can be seen to keep both
        // the size and the contents.
        TMatrix<double> m(1, 1);
        m(0) = 5.0;
        if (c.Refused) {
            EXPECT_THROW(m.Allocate(c.Rows, c.Cols), EAssertionFailed) << c.Rows << "x" << c.Cols;
            EXPECT_EQ(m.ysize, 1);
            EXPECT_EQ(m.xsize, 1);
            EXPECT_EQ(m(0), 5.0);
        } else {
            m.Allocate(c.Rows, c.Cols);
            EXPECT_EQ(m.Count(), c.Rows * c.Cols) << c.Rows << "x" << c.Cols;
        }
    }
}

// The sparse matrix holds only its entries, yet its element count is bounded as a dense one's:
// the same refusal, and the matrix as it was.
TEST(SparseMatrixTest, RefusesTheCountsADenseMatrixRefuses)
{
    // These are the same three products the dense test refuses.
    for (const auto& [rows, cols] : {std::pair{65536, 65536}, std::pair{46341, 46341}, std::pair{2, 1073741824}}) {
        TSparseMatrix m;
        m.Allocate(1, 1);
        try {
            m.Allocate(rows, cols);
            ADD_FAILURE() << rows << "x" << cols;
        } catch (const EAssertionFailed& e) {
            EXPECT_EQ(e.Expression, "ysize*xsize<=INT_MAX");
        }
        EXPECT_EQ(m.ysize, 1);
        EXPECT_EQ(m.xsize, 1);
    }
    TSparseMatrix widest;
    // 1 * INT_MAX equals INT_MAX exactly, which is the largest count the check allows.
    widest.Allocate(1, INT_MAX);
    EXPECT_EQ(widest.xsize, INT_MAX);
}

TEST_F(ValuesTest, ProductEvaluatesACallbackOncePerTermThatUsesIt)
{
    matrix a = Filled(2, 2, 1.0);
    a[0][1] = Bound();  // a = [[1, cb], [3, 4]]
    matrix b = Filled(2, 3, 1.0);  // [[1, 2, 3], [4, 5, 6]]
    // The callback is a[0][1], which is used once in each of the three terms c[0][0..2], hence 3
    // calls.
    matrix c = a * b;
    EXPECT_EQ(Counter.Calls, 3);
    EXPECT_EQ(c.ysize, 2);
    EXPECT_EQ(c.xsize, 3);
    // With the callback returning 2: c[0][0] = 1*1 + 2*4 = 9 and c[1][0] = 3*1 + 4*4 = 19; the
    // other entries follow the same pattern.
    const double expected[] = {1 + 2 * 4, 2 + 2 * 5, 3 + 2 * 6, 3 + 16, 6 + 20, 9 + 24};
    for (int p = 0; p < 6; ++p) {
        EXPECT_EQ(c(p).Type, Static);
        EXPECT_EQ(c(p).Value, expected[p]);
    }
    // Results are plain numbers, so chained operations read the callback only once more.
    matrix d = c * 2.0;
    EXPECT_EQ(Counter.Calls, 3);
    // 2 * c[1][2] = 2 * (9 + 24) = 66.
    EXPECT_EQ(d[1][2].Value, 66.0);
}

TEST_F(ValuesTest, TransposeKeepsCallbacksUnevaluated)
{
    matrix a(2, 3);
    a[1][2] = Bound();
    a[0][1] = 7.0;
    // Transpose moves entries without reading them, so the binding at a[1][2] arrives at t[2][1]
    // still Dynamic.
    matrix t = Transpose(a);
    EXPECT_EQ(Counter.Calls, 0);
    ASSERT_EQ(t.ysize, 3);
    ASSERT_EQ(t.xsize, 2);
    EXPECT_EQ(t[2][1].Type, Dynamic);
    EXPECT_EQ(t[1][0].Value, 7.0);
}

TEST_F(ValuesTest, ElementWiseOperationsEvaluateEachCallbackOnceAndYieldStatic)
{
    matrix a(1, 2);
    a[0][0] = Bound();
    a[0][1] = 1.0;
    matrix b = Filled(1, 2, 10.0);
    // Each of the four operations reads a[0][0] once. With the callback at 2, the results are
    // 2+10, 2-10, -2 and 2*0.5.
    const matrix results[] = {a + b, a - b, -a, a * 0.5};
    EXPECT_EQ(Counter.Calls, 4);
    const double first[] = {12.0, -8.0, -2.0, 1.0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(results[i](0).Type, Static);
        EXPECT_EQ(results[i](0).Value, first[i]);
    }
}

TEST(MatrixTest, ProductSumsInAscendingOrderFromZero)
{
    matrix row(1, 3);
    row(0) = 1e17;
    row(1) = -1e17;
    row(2) = 1.0;
    matrix ones(3, 1);
    for (int p = 0; p < 3; ++p)
        ones(p) = 1.0;
    // Summing from 0 in index order gives 0 + 1e17 - 1e17 + 1 = 1. Any order that adds 1.0 to
    // -1e17 first loses the 1, because doubles near 1e17 are 16 apart.
    EXPECT_EQ((row * ones)(0).Value, 1.0);
}

TEST(MatrixTest, EmptyDimensionsHaveNoStorageAndInnerZeroGivesZeros)
{
    matrix a(3, 0);
    matrix b(0, 2);
    EXPECT_EQ(a.base, nullptr);
    EXPECT_EQ(b.base, nullptr);
    // The inner dimension is 0, so each of the 3 x 2 entries sums no terms and keeps its starting
    // zero.
    matrix c = a * b;
    ASSERT_EQ(c.ysize, 3);
    ASSERT_EQ(c.xsize, 2);
    for (int p = 0; p < c.Count(); ++p) {
        EXPECT_EQ(c(p).Type, Static);
        EXPECT_EQ(c(p).Value, 0.0);
    }
    matrix empty = matrix(0, 3) * a;  // 0 x 0
    EXPECT_EQ(empty.base, nullptr);
}

TEST(MatrixTest, ChecksNameTheBrokenCondition)
{
    struct Case {
        std::function<void()> action;
        const char* expression;
    };
    matrix m(2, 2);
    const matrix other(3, 1);
    // Each action must throw with exactly this condition text. Indices 2 and -1 both fall outside
    // the two rows of m.
    const Case cases[] = {
        {[&] { m[2]; }, "y>=0 && y<ysize"},
        {[&] { m[-1]; }, "y>=0 && y<ysize"},
        {[&] { m.Allocate(-1, 2); }, "x>=0 && y>=0"},
        // 46341 squared is just past INT_MAX; 2^33 squared wraps a 64-bit product to 0.
        {[&] { m.Allocate(46341, 46341); }, "ysize*xsize<=INT_MAX"},
        {[&] { m.Allocate(std::size_t{1} << 33, std::size_t{1} << 33); }, "ysize*xsize<=INT_MAX"},
        {[&] { m.Allocate(std::size_t{INT_MAX} + 1, std::size_t{1}); }, "ysize*xsize<=INT_MAX"},
        {[&] { m + other; }, "ysize==A.ysize && xsize==A.xsize"},
        {[&] { m - other; }, "ysize==A.ysize && xsize==A.xsize"},
        {[&] { m * other; }, "xsize==A.ysize"},
    };
    for (const Case& c : cases) {
        try {
            c.action();
            ADD_FAILURE() << c.expression;
        } catch (const EAssertionFailed& e) {
            EXPECT_EQ(e.Expression, c.expression);
        }
    }
    // A refused size leaves the matrix as it was.
    EXPECT_EQ(m.ysize, 2);
    EXPECT_EQ(m.xsize, 2);
    EXPECT_NE(m.base, nullptr);
    EXPECT_NO_THROW(static_cast<void>(m[1] + 5));  // the column is not checked
}

TEST(MatrixTest, AssignmentReallocatesOnlyForOtherDimensions)
{
    matrix a = Filled(2, 2, 1.0);
    TValue* storage = a.base;
    const matrix five = Filled(2, 2, 5.0);
    // Dimensions are the same, so the storage is reused and values are copied: five[1][1] = 5 + 3
    // = 8.
    a = five;
    EXPECT_EQ(a.base, storage);
    EXPECT_EQ(a[1][1].Value, 8.0);
    const matrix wide = Filled(1, 3, 0.0);
    // A 1 x 3 source has other dimensions, so a is reallocated; wide[0][2] = 0 + 2.
    a = wide;
    EXPECT_EQ(a.ysize, 1);
    EXPECT_EQ(a.xsize, 3);
    EXPECT_EQ(a[0][2].Value, 2.0);

    // The double specialisation copies and scales plain numbers; no TValue is involved.
    TMatrix<double> plain(2, 1);
    plain(0) = 1.5;
    TMatrix<double> copy = plain;
    EXPECT_EQ(copy(0), 1.5);
    EXPECT_EQ((copy * 2.0)(0), 3.0);
}

} // namespace
