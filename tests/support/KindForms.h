#pragma once
// Checks of what a kind's form data gives its element: the element's size and where its
// children stand.
#include <vector>

class TBaseElement;
class TControl;

// A child of the form: its published name and box; a size of -1 is not checked.
struct TPlace {
    const char* Name;
    int Left, Top;
    int Width = -1, Height = -1;
};

// The element's child of that name; null when it has none.
const TControl* Child(const TBaseElement& element, const char* name);

// The control is there, under the place's name and at its box.
void ExpectPlace(const TControl* control, const TPlace& place);

// The element is width × height, its terminals stand at their places in Connectors order and
// its pins (inputs, then outputs) at theirs.
void ExpectForm(const TBaseElement& element, int width, int height, const std::vector<TPlace>& terminals,
                const std::vector<TPlace>& pins);
