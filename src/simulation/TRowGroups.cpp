#include "simulation/TRowGroups.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

#include "simulation/GaussSolve.h"

namespace {

constexpr int Grouped = 8;
// The length of a row of the wide part, known only at run time.
constexpr int AnyLength = -1;

template <class F>
void WithLength(int length, F&& f)
{
    switch (length) {
    case 0: f(std::integral_constant<int, 0>{}); break;
    case 1: f(std::integral_constant<int, 1>{}); break;
    case 2: f(std::integral_constant<int, 2>{}); break;
    case 3: f(std::integral_constant<int, 3>{}); break;
    case 4: f(std::integral_constant<int, 4>{}); break;
    case 5: f(std::integral_constant<int, 5>{}); break;
    case 6: f(std::integral_constant<int, 6>{}); break;
    case 7: f(std::integral_constant<int, 7>{}); break;
    case 8: f(std::integral_constant<int, 8>{}); break;
    default: f(std::integral_constant<int, AnyLength>{}); break;
    }
}

// Where a row's entries lie: in a group at r·Length, in the wide part by its own start.
template <int Length>
struct TRowSpan {
    const int* Start;
    int First(std::size_t r) const { return Length >= 0 ? static_cast<int>(r) * Length : Start[r]; }
    int Count(std::size_t r) const { return Length >= 0 ? Length : Start[r + 1] - Start[r]; }
};

template <int Length>
void Sums(const std::vector<int>& rows, const int* column, const double* value, TRowSpan<Length> span,
          const double* x, double* sum)
{
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int first = span.First(r);
        const int count = span.Count(r);
        double s = 0.0;
#pragma GCC unroll 8
        for (int f = 0; f < count; ++f)
            s += value[first + f] * x[column[first + f]];
        sum[rows[r]] = s;
    }
}

// Entries go straight to their places while the profile writes into its last layout; the
// first one it does not hold goes through Add, and so does every one after it.
class TPlainSink {
public:
    TPlainSink(TProfileSolver& profile, const std::ptrdiff_t* places)
        : Profile(profile), Places(places), Values(places && profile.InPlace() ? profile.Values() : nullptr)
    {
    }
    void Put(int at, int row, int column, double d)
    {
        if (Values) {
            if (const std::ptrdiff_t place = Places[at]; place >= 0) {
                Values[place] = d;
                return;
            }
            Values = nullptr;
        }
        Profile.Add(row, column, d);
    }

private:
    TProfileSolver& Profile;
    const std::ptrdiff_t* Places;
    double* Values;
};

template <int Length>
int Plain(const std::vector<int>& rows, const int* column, const double* value, TRowSpan<Length> span,
          const TPlainColumns& in, TPlainSink sink, double* product, double* partial, double* d)
{
    // A row of known length keeps its products, partial sums and entries in registers; a
    // wide row in the scratch given.
    constexpr int Held = Length > 0 ? Length : 1;
    double productHeld[Held], partialHeld[Held], dHeld[Held];
    if constexpr (Length >= 0) {
        product = productHeld;
        partial = partialHeld;
        d = dHeld;
    }
    const double* const phi = in.Phi;
    const char* const plain = in.Plain;
    const double pr = in.Pr;
    const double inversePr = in.InversePr;
    int failed = in.Unknowns;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int i = rows[r];
        const int first = span.First(r);
        const int count = span.Count(r);
        const int* const c = column + first;
        const double* const v = value + first;
        const double sources = in.Sources[i];
        const double ci = in.C[i];
        double sum = 0.0;
#pragma GCC unroll 8
        for (int f = 0; f < count; ++f) {
            product[f] = v[f] * phi[c[f]];
            partial[f] = sum;
            sum += product[f];
        }
        // Every entry's value first, then the writes, which could otherwise make the
        // potentials be read again.
#pragma GCC unroll 8
        for (int f = 0; f < count; ++f) {
            double own = partial[f] + v[f] * (phi[c[f]] + pr);
#pragma GCC unroll 8
            for (int g = f + 1; g < count; ++g)
                own += product[g];
            d[f] = ((own + sources) - ci) * inversePr;
        }
#pragma GCC unroll 8
        for (int f = 0; f < count; ++f) {
            const int l = c[f];
            if (!plain[l])
                continue;
            if (!std::isfinite(d[f]))
                failed = std::min(failed, in.Base + l);
            else if (d[f] != 0.0)
                sink.Put(first + f, in.Base + i, in.Base + l, d[f]);
        }
    }
    return failed;
}

} // namespace

void TRowGroups::Build(const std::vector<int>& start, const std::vector<int>& column, const std::vector<double>& value)
{
    const int rows = static_cast<int>(start.size()) - 1;
    std::vector<std::vector<int>> byLength(Grouped + 1);
    std::vector<int> wide;
    for (int i = 0; i < rows; ++i) {
        const int length = start[static_cast<std::size_t>(i) + 1] - start[static_cast<std::size_t>(i)];
        if (length <= Grouped)
            byLength[static_cast<std::size_t>(length)].push_back(i);
        else
            wide.push_back(i);
    }
    Groups.clear();
    auto take = [&](TGroup& group, int i) {
        group.Rows.push_back(i);
        for (int e = start[static_cast<std::size_t>(i)]; e < start[static_cast<std::size_t>(i) + 1]; ++e) {
            group.Entry.push_back(e);
            group.Column.push_back(column[static_cast<std::size_t>(e)]);
        }
    };
    for (int length = 0; length <= Grouped; ++length) {
        if (byLength[static_cast<std::size_t>(length)].empty())
            continue;
        TGroup group;
        group.Length = length;
        for (int i : byLength[static_cast<std::size_t>(length)])
            take(group, i);
        Groups.push_back(std::move(group));
    }
    Wide = TGroup{};
    Wide.Length = AnyLength;
    WideStart.assign(1, 0);
    std::size_t widest = 0;
    for (int i : wide) {
        take(Wide, i);
        WideStart.push_back(static_cast<int>(Wide.Entry.size()));
        widest = std::max(widest, static_cast<std::size_t>(WideStart.back() - WideStart[WideStart.size() - 2]));
    }
    PlacesSerial = 0;
    Products.assign(widest, 0.0);
    Partials.assign(widest, 0.0);
    Entries.assign(widest, 0.0);
    TakeValues(value);
}

void TRowGroups::TakeValues(const std::vector<double>& value)
{
    auto take = [&](TGroup& group) {
        group.Value.resize(group.Entry.size());
        for (std::size_t at = 0; at < group.Entry.size(); ++at)
            group.Value[at] = value[static_cast<std::size_t>(group.Entry[at])];
    };
    for (TGroup& group : Groups)
        take(group);
    take(Wide);
}

void TRowGroups::RowSums(const double* x, double* sum) const
{
    for (const TGroup& group : Groups)
        WithLength(group.Length, [&](auto length) {
            constexpr int L = decltype(length)::value;
            if constexpr (L >= 0)
                Sums<L>(group.Rows, group.Column.data(), group.Value.data(), TRowSpan<L>{nullptr}, x, sum);
        });
    Sums<AnyLength>(Wide.Rows, Wide.Column.data(), Wide.Value.data(), TRowSpan<AnyLength>{WideStart.data()}, x, sum);
}

int TRowGroups::PlainColumns(const TPlainColumns& in, TProfileSolver& profile)
{
    if (profile.InPlace() && PlacesSerial != profile.LayoutSerial()) {
        auto place = [&](TGroup& group) {
            group.Places.resize(group.Entry.size());
            for (std::size_t r = 0; r < group.Rows.size(); ++r) {
                const int first = group.Length >= 0 ? static_cast<int>(r) * group.Length : WideStart[r];
                const int count = group.Length >= 0 ? group.Length : WideStart[r + 1] - WideStart[r];
                for (int at = first; at < first + count; ++at)
                    group.Places[static_cast<std::size_t>(at)] =
                        profile.Place(in.Base + group.Rows[r], in.Base + group.Column[static_cast<std::size_t>(at)]);
            }
        };
        for (TGroup& group : Groups)
            place(group);
        place(Wide);
        PlacesSerial = profile.LayoutSerial();
    }
    const bool placed = PlacesSerial == profile.LayoutSerial();
    auto sink = [&](const TGroup& group) { return TPlainSink(profile, placed ? group.Places.data() : nullptr); };
    int failed = in.Unknowns;
    for (const TGroup& group : Groups)
        WithLength(group.Length, [&](auto length) {
            constexpr int L = decltype(length)::value;
            if constexpr (L >= 0)
                failed = std::min(failed, Plain<L>(group.Rows, group.Column.data(), group.Value.data(),
                                                   TRowSpan<L>{nullptr}, in, sink(group), nullptr, nullptr, nullptr));
        });
    return std::min(failed, Plain<AnyLength>(Wide.Rows, Wide.Column.data(), Wide.Value.data(),
                                             TRowSpan<AnyLength>{WideStart.data()}, in, sink(Wide), Products.data(),
                                             Partials.data(), Entries.data()));
}
