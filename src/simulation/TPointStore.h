#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "simulation/ResultFiles.h"

// Every point a run records, written to the two result files as it is recorded: the text
// table "graf.dat" and the viewer's binary "graf.grp". The points stay in memory only when
// the run is asked to keep them (for reading them back after the run), so that the memory
// of a run does not grow with its length.
class TPointStore {
public:
    // Opens the result files for a run; with keep, the points are also kept in memory, and
    // room for trunc(T/GS + 1) of them is reserved (rounding of the accumulated times can
    // record more, and the store then grows).
    void Prepare(double T, double GS, int nd, int ns, int nn, int nc, bool keep = false);
    void Record(double time, const double* yd, const double* yc, const double* phi, const double* consumers);
    // A result file could not be written: the rest of the run would be lost.
    bool WriteFailed() const { return Files.Failed(); }
    // Writes what is left and puts both files in place of the previous ones; false with the
    // text for the user.
    bool Finish(std::string& failure);
    // Drops what was written; the previous files stay.
    void Abandon() { Files.Discard(); }

    // The points recorded by the last run.
    int Count() const { return RecordedCount; }
    // For the points kept in memory only.
    bool Kept() const { return Keep; }
    double Time(int i) const;
    // The values of point i: the dynamic-block outputs, the static-block outputs, the node
    // potentials, then the consumer inputs.
    const double* Values(int i) const;
    int ConsumerCount() const { return Nc; }

    // The header of "graf.grp": curves, announced points trunc(T/GS), graph step.
    static std::string GraphHeader(int nc, double T, double GS);

private:
    std::size_t Width() const { return static_cast<std::size_t>(Nd + Ns + Nn + Nc); }
    void Reserve();
    void Store(double time, const double* yd, const double* yc, const double* phi, const double* consumers);
    void Write(double time, const double* yd, const double* yc, const double* phi, const double* consumers);

    double T = 0.0;
    double GS = 0.0;
    int Nd = 0;
    int Ns = 0;
    int Nn = 0;
    int Nc = 0;
    bool Keep = false;
    int RecordedCount = 0;
    std::vector<double> Times;
    std::vector<double> Data;
    TResultFiles Files;
};
