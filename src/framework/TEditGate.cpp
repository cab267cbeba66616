#include "framework/TEditGate.h"

#include "framework/FileJoins.h"
#include "framework/TScheme.h"
#include "platform/TControl.h"

class TEditGate::TDepth {
public:
    explicit TDepth(TEditGate& gate) : Gate(gate) { ++Gate.Depth; }
    ~TDepth()
    {
        if (--Gate.Depth != 0)
            return;
        Gate.Changed = Gate.Replacing = false;
        Gate.Repaint();
    }
    TDepth(const TDepth&) = delete;
    TDepth& operator=(const TDepth&) = delete;

private:
    TEditGate& Gate;
};

bool TEditGate::Edit(TEditMark mark, const std::function<void()>& change)
{
    if (!Open())
        return false;
    {
        TDepth depth(*this);
        if (mark == TEditMark::Set)
            Scheme.Modified = 1;
        Changed = Changed || mark == TEditMark::Set;
        Replacing = Replacing || mark == TEditMark::Clear;
        change();
        Settle();
    }
    if (mark == TEditMark::Clear)
        Scheme.Modified = 0;
    return true;
}

bool TEditGate::Gesture(const std::function<bool()>& change)
{
    if (!Open())
        return false;
    TDepth depth(*this);
    bool changed = true;
    try {
        changed = change();
    } catch (...) {
        Scheme.Modified = 1;
        throw;
    }
    if (changed)
        Scheme.Modified = 1;
    Changed = Changed || changed;
    Settle();
    return true;
}

void TEditGate::Settle()
{
    if (Depth == 1 && Changed && !Replacing)
        SettleJoins(Scheme);
}

void TEditGate::Repaint()
{
    if (OnRepaint)
        OnRepaint();
    else
        Scheme.Area().Invalidate();
}
