#pragma once
#include <cstdint>
#include <functional>

class TScheme;

// What a change does to the scheme's Modified flag.
enum class TEditMark : std::uint8_t {
    Keep,   // gestures the save question does not count (wires, links, a lone element dragged)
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
    // still leaves the mark of Set (it may have changed something) and the repaint.
    bool Edit(TEditMark mark, const std::function<void()>& change);

private:
    class TDepth;
    void Repaint();

    TScheme& Scheme;
    int Depth = 0;
};
