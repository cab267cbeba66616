#pragma once
#include "platform/TGraphics.h"

class TBaseElement;

// What the framework asks of the main window. The scheme holds a null view while the
// window does not exist; every caller then does without (terminals and pins ignore the
// mouse, as they do before the window is made). The defaults do nothing, so a test view
// overrides only what it watches.
class TSchemeView {
public:
    virtual ~TSchemeView() = default;

    // The wire preview while a wire is drawn from a terminal (scheme coordinates).
    virtual void DrawWirePreview(TColor color, TPenMode mode, TPoint from, TPoint to);
    // The rubber line while a signal link is dragged: the first call fixes the start, every
    // call with show moves the end, the call without show erases the line.
    virtual void TrackSignalLine(bool show, TPoint point);
    // In pin mode: add pins (true) or delete them (false).
    virtual bool AddPinMode() const;
    // The rotate and flip commands are enabled exactly while elements are selected.
    virtual void EnableRotateItems(bool enabled);
    // The parameter dialog of an element that has reference parameters.
    virtual void EditParams(TBaseElement& element);
};
