#include "simulation/TPointStore.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "simulation/ResultText.h"

namespace {

void AppendLE32(std::string& out, std::uint32_t v)
{
    for (int b = 0; b < 4; ++b)
        out.push_back(static_cast<char>((v >> (8 * b)) & 0xFFu));
}

void AppendInt32(std::string& out, std::int32_t v) { AppendLE32(out, static_cast<std::uint32_t>(v)); }

void AppendFloat(std::string& out, double v)
{
    const float f = static_cast<float>(v);
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    AppendLE32(out, bits);
}

// trunc(T/GS), kept inside the field for parameters that Start would have refused.
std::int32_t AnnouncedPoints(double T, double GS)
{
    const double n = std::trunc(T / GS);
    if (!(n >= 0.0))
        return 0;
    return n < 2147483647.0 ? static_cast<std::int32_t>(n) : 2147483647;
}

// A generous reservation is only a speed-up; a run that would need more memory than the
// machine gives still starts and grows as it records.
constexpr double MaxReservedValues = 8.0 * 1024 * 1024;

} // namespace

void TPointStore::Prepare(double t, double gs, int nd, int ns, int nn, int nc)
{
    T = t;
    GS = gs;
    Nd = nd;
    Ns = ns;
    Nn = nn;
    Nc = nc;
    Times.clear();
    Data.clear();
    const double capacity = std::trunc(T / GS + 1.0);
    if (!(capacity >= 1.0))
        return;
    const double values = capacity * static_cast<double>(std::max<std::size_t>(Width(), 1));
    const double reserved = std::min(values, MaxReservedValues);
    try {
        Times.reserve(static_cast<std::size_t>(std::min(capacity, reserved)));
        Data.reserve(static_cast<std::size_t>(reserved));
    } catch (const std::bad_alloc&) {
    }
}

void TPointStore::Record(double time, const double* yd, const double* yc, const double* phi, const double* consumers)
{
    Times.push_back(time);
    Data.insert(Data.end(), yd, yd + Nd);
    Data.insert(Data.end(), yc, yc + Ns);
    Data.insert(Data.end(), phi, phi + Nn);
    Data.insert(Data.end(), consumers, consumers + Nc);
}

std::string TPointStore::TableText() const
{
    std::string text;
    const int states = Nd + Ns + Nn;
    for (int i = 0; i < Count(); ++i) {
        AppendFixed(text, Time(i), 8);
        text += "  ";
        const double* v = Values(i);
        for (int k = 0; k < states; ++k) {
            AppendFixed(text, v[k], 4, 9);
            text += "  ";
        }
        text += "    ";
        for (int k = 0; k < Nc; ++k) {
            AppendFixed(text, v[states + k], 4, 9);
            text += "  ";
        }
        text += '\n';
    }
    return text;
}

std::string TPointStore::GraphHeader(int nc, double T, double GS)
{
    std::string bytes;
    AppendInt32(bytes, nc);
    AppendInt32(bytes, AnnouncedPoints(T, GS));
    AppendFloat(bytes, GS);
    return bytes;
}

std::string TPointStore::GraphBytes() const
{
    std::string bytes = GraphHeader(Nc, T, GS);
    bytes.reserve(bytes.size() + static_cast<std::size_t>(Count()) * 4 * (1 + static_cast<std::size_t>(Nc)));
    const int states = Nd + Ns + Nn;
    for (int i = 0; i < Count(); ++i) {
        AppendFloat(bytes, Time(i));
        const double* v = Values(i);
        for (int k = 0; k < Nc; ++k)
            AppendFloat(bytes, v[states + k]);
    }
    return bytes;
}
