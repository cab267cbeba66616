#pragma once
#include <string>
#include <vector>

class TBaseElement;
class TElectricLine;

// The drawing area of a scheme, in pixels either way. The editor keeps what it makes inside.
inline constexpr int SchemeExtent = 10000;
// Earlier versions left wires where the mouse was released or dragged outside the window,
// above and left of the area too, and elements beyond its right and bottom edges; a file
// places them as far as this beyond the area and is read as it was written. Farther out a
// record is refused.
inline constexpr int SchemeReach = SchemeExtent;
inline constexpr bool WithinReach(long long v) { return v >= -SchemeReach && v <= SchemeExtent + SchemeReach; }

// What a reader skips in a damaged file, so that each kind of fault is reported once, with
// the first line it was met on and how often.
class TFileReport {
public:
    // line counts from 0 (shown from 1).
    void Add(const std::string& text, int line);
    bool Empty() const { return Entries.empty(); }
    // The messages, in the order the faults were first met.
    std::vector<std::string> Texts() const;
    // One error box per kind of fault.
    void Show() const;

private:
    struct TEntry {
        std::string Text;
        int FirstLine = 0;
        int Count = 0;
    };
    std::vector<TEntry> Entries;
};

// The state of one scheme file being read. Wires and elements are named in the file by
// their place in it; a record that was refused leaves a hole (null) here, so that the
// records after it still name what they were written for.
struct TSchemeReading {
    std::vector<TElectricLine*> Lines;
    std::vector<TBaseElement*> Elements;
    TFileReport Report;
};
