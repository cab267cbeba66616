#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Every point a run records, kept in memory until the run ends, and the two result files
// made from them: the text table "graf.dat" and the viewer's binary "graf.grp".
class TPointStore {
public:
    // Room for trunc(T/GS + 1) points is reserved; rounding of the accumulated times can
    // record more, and the store then grows.
    void Prepare(double T, double GS, int nd, int ns, int nn, int nc);
    void Record(double time, const double* yd, const double* yc, const double* phi, const double* consumers);

    int Count() const { return static_cast<int>(Times.size()); }
    double Time(int i) const { return Times[static_cast<std::size_t>(i)]; }
    // The values of point i: the dynamic-block outputs, the static-block outputs, the node
    // potentials, then the consumer inputs.
    const double* Values(int i) const { return Data.data() + static_cast<std::size_t>(i) * Width(); }
    int ConsumerCount() const { return Nc; }

    // One line per point: "%.8f  " time, "%9.4f  " per value, four blanks, "%9.4f  " per
    // consumer input, a line end.
    std::string TableText() const;
    // Header (curves, announced points, graph step) followed by every point's float time
    // and float consumer inputs, little-endian.
    std::string GraphBytes() const;
    static std::string GraphHeader(int nc, double T, double GS);

private:
    std::size_t Width() const { return static_cast<std::size_t>(Nd + Ns + Nn + Nc); }

    double T = 0.0;
    double GS = 0.0;
    int Nd = 0;
    int Ns = 0;
    int Nn = 0;
    int Nc = 0;
    std::vector<double> Times;
    std::vector<double> Data;
};
