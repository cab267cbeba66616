#include "framework/TEditGate.h"

#include "framework/TScheme.h"
#include "platform/TControl.h"

class TEditGate::TDepth {
public:
    explicit TDepth(TEditGate& gate) : Gate(gate) { ++Gate.Depth; }
    ~TDepth()
    {
        if (--Gate.Depth == 0)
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
        change();
    }
    if (mark == TEditMark::Clear)
        Scheme.Modified = 0;
    return true;
}

void TEditGate::Repaint()
{
    if (OnRepaint)
        OnRepaint();
    else
        Scheme.Area().Invalidate();
}
