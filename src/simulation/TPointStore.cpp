#include "simulation/TPointStore.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "platform/Check.h"
#include "simulation/ResultText.h"
#include "simulation/SimulationTexts.h"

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

// "%9.4f  " per value.
void AppendValues(std::string& out, const double* v, int count)
{
    for (int k = 0; k < count; ++k) {
        AppendFixed(out, v[k], 4, 9);
        out += "  ";
    }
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

void TPointStore::Prepare(double t, double gs, int nd, int ns, int nn, int nc, bool keep)
{
    T = t;
    GS = gs;
    Nd = nd;
    Ns = ns;
    Nn = nn;
    Nc = nc;
    Keep = keep;
    RecordedCount = 0;
    // The memory of the last run that kept its points goes back.
    std::vector<double>().swap(Times);
    std::vector<double>().swap(Data);
    if (Keep)
        Reserve();
    Files.Open(GraphHeader(Nc, T, GS));
}

void TPointStore::Reserve()
{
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
    ++RecordedCount;
    if (Keep)
        Store(time, yd, yc, phi, consumers);
    if (!Files.Failed())
        Write(time, yd, yc, phi, consumers);
}

void TPointStore::Store(double time, const double* yd, const double* yc, const double* phi, const double* consumers)
{
    Times.push_back(time);
    Data.insert(Data.end(), yd, yd + Nd);
    Data.insert(Data.end(), yc, yc + Ns);
    Data.insert(Data.end(), phi, phi + Nn);
    Data.insert(Data.end(), consumers, consumers + Nc);
}

// One line of the table: "%.8f  " time, "%9.4f  " per value, four blanks, "%9.4f  " per
// consumer input, a line end; one record of the graph: the float time and the float
// consumer inputs, little-endian.
void TPointStore::Write(double time, const double* yd, const double* yc, const double* phi, const double* consumers)
{
    std::string& table = Files.Table();
    AppendFixed(table, time, 8);
    table += "  ";
    AppendValues(table, yd, Nd);
    AppendValues(table, yc, Ns);
    AppendValues(table, phi, Nn);
    table += "    ";
    AppendValues(table, consumers, Nc);
    table += '\n';

    std::string& graph = Files.Graph();
    AppendFloat(graph, time);
    for (int k = 0; k < Nc; ++k)
        AppendFloat(graph, consumers[k]);
    Files.PointDone();
}

bool TPointStore::Finish(std::string& failure) { return Files.Commit(failure); }

double TPointStore::Time(int i) const
{
    Check(Keep && i >= 0 && i < Count(), PointNotKeptText);
    return Times[static_cast<std::size_t>(i)];
}

const double* TPointStore::Values(int i) const
{
    Check(Keep && i >= 0 && i < Count(), PointNotKeptText);
    return Data.data() + static_cast<std::size_t>(i) * Width();
}

std::string TPointStore::GraphHeader(int nc, double T, double GS)
{
    std::string bytes;
    AppendInt32(bytes, nc);
    AppendInt32(bytes, AnnouncedPoints(T, GS));
    AppendFloat(bytes, GS);
    return bytes;
}
