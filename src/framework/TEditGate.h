#pragma once
#include <cstdint>
#include <functional>

class TScheme;

// What a change does to the scheme's Modified flag.
enum class TEditMark : std::uint8_t {
    Keep,   // what the file does not hold: the selection, the band
    Set,    // the window's commands: Modified := 1 before the change
    Clear,  // a scheme made anew or read from a file: Modified := 0 after it
};

// The one way into the scheme for everything that changes it: gestures, commands, dialogs
// and loading. While a run exists the engine's callbacks point into the elements, so the
// gate refuses every change; otherwise it marks the scheme as the change wants and asks
// for one repaint when the outermost change is done.
class TEditGate {
public:
    explicit TEditGate(TScheme& scheme) : Scheme(scheme) {}
    TEditGate(const TEditGate&) = delete;
    TEditGate& operator=(const TEditGate&) = delete;

    // Answers whether a run exists; the window logic sets it, none leaves the gate open.
    std::function<bool()> RunExists;
    // After the outermost change; none invalidates the whole scheme area.
    std::function<void()> OnRepaint;

    // The scheme may change now. A gesture asks this when it begins, so that nothing of it
    // (not even a selection) starts during a run.
    bool Open() const { return !RunExists || !RunExists(); }

    // Runs change when the gate is open and returns whether it ran. A change that throws
    // still leaves the mark of Set (it may have changed something) and the repaint. After
    // the outermost change that changed the scheme (not one that makes it anew or reads it),
    // the joins are brought into the form the file keeps (SettleJoins).
    bool Edit(TEditMark mark, const std::function<void()>& change);
    // A gesture that may or may not change what the file holds (a drag that the edge stops,
    // a press on an input without a link): change answers whether it did, and then
    // Modified := 1, so that closing never loses it. One that throws counts as a change.
    bool Gesture(const std::function<bool()>& change);

private:
    class TDepth;
    void Repaint();
    void Settle();

    TScheme& Scheme;
    int Depth = 0;
    // Within the outermost change: something changed; the scheme is made anew or read.
    bool Changed = false;
    bool Replacing = false;
};
