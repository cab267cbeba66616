#pragma once
#include "platform/TControl.h"

class TScheme;

// One 1-px segment of a drawn signal link, on the scheme area.
class TInfoLine : public TControl {
public:
    explicit TInfoLine(TScheme& scheme);
    void Paint(TCanvas& canvas) override;
};
