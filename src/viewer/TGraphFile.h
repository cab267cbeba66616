#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// "graf.grp" as the editor writes it: int32 curve count, int32 announced point count,
// float32 graph step, then per point its time and one value per curve, all float32,
// little-endian, no padding.

enum class TGraphFileStatus {
    Loaded,     // header accepted; Data holds every complete record (possibly none)
    Missing,    // no such file: the viewer shows an empty picture and says nothing
    CannotOpen, // the file exists but cannot be read
    NoHeader,   // shorter than the 12 header bytes
    BadHeader,  // a negative or absurd count
    NoMemory,   // the records do not fit in memory
};

// More receivers than anyone places by hand in one scheme: such a header is damage.
constexpr std::int32_t MaxGraphCurves = 65536;

constexpr std::int64_t GraphHeaderSize = 12;

struct TGraphFile {
    TGraphFileStatus Status = TGraphFileStatus::Missing;
    std::int32_t Curves = 0;
    std::int32_t AnnouncedPoints = 0;
    float TimeStep = 0;
    // The smaller of the announced count and the complete records present; a stopped run
    // announces more than it wrote, a run whose time is not a whole number of steps one less.
    std::int32_t Points = 0;
    // Points records of Curves + 1 floats each.
    std::vector<float> Data;
};

// Bytes of one record for a curve count, in 64 bits.
std::int64_t GraphRecordSize(std::int32_t curves);

// Decodes a whole file's bytes; never reads past them.
TGraphFile ParseGraphFile(std::string_view bytes);

// Reads the file at path; only as many bytes as the header asks for and the file holds.
TGraphFile ReadGraphFile(const std::string& path);

// What the bottom panel says about a file that gave no graph; empty when there is nothing to say.
std::string GraphFileMessage(const TGraphFile& file, const std::string& name);
