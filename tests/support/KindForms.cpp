/*
 * Assertion helpers for element layout tests. Child finds a child control by name. ExpectPlace
 * checks a control's name and position, and checks width and height only when given. ExpectForm
 * checks the element's size, then its connectors in order against `terminals`, then its input pins
 * followed by its output pins against `pins`.
 */
#include "KindForms.h"

#include <gtest/gtest.h>

#include "framework/TBaseElement.h"
#include "framework/TConnector.h"
#include "framework/TInfoInput.h"
#include "framework/TInfoOutput.h"

// Linear search that returns the first child with the name, or nullptr when none matches.
const TControl* Child(const TBaseElement& element, const char* name)
{
    for (int i = 0; i < element.ControlCount(); ++i)
        if (element.Controls(i)->Name() == name)
            return element.Controls(i);
    return nullptr;
}

void ExpectPlace(const TControl* control, const TPlace& place)
{
    // On null, the ASSERT returns from this helper only, so the lines below never dereference it.
    ASSERT_NE(control, nullptr) << place.Name;
    EXPECT_EQ(control->Name(), place.Name);
    EXPECT_EQ(control->Left(), place.Left) << place.Name;
    EXPECT_EQ(control->Top(), place.Top) << place.Name;
    // A negative Width or Height in the place means that dimension is not checked.
    if (place.Width >= 0) {
        EXPECT_EQ(control->Width(), place.Width) << place.Name;
    }
    if (place.Height >= 0) {
        EXPECT_EQ(control->Height(), place.Height) << place.Name;
    }
}

namespace {

void ExpectPlaces(const std::vector<const TControl*>& controls, const std::vector<TPlace>& places)
{
    // The counts must match before the pairwise comparison. Places are matched by position in the
    // list, not by name.
    ASSERT_EQ(controls.size(), places.size());
    for (std::size_t i = 0; i < controls.size(); ++i)
        ExpectPlace(controls[i], places[i]);
}

} // namespace

void ExpectForm(const TBaseElement& element, int width, int height, const std::vector<TPlace>& terminals,
                const std::vector<TPlace>& pins)
{
    EXPECT_EQ(element.Width(), width);
    EXPECT_EQ(element.Height(), height);
    ExpectPlaces(std::vector<const TControl*>(element.Connectors.begin(), element.Connectors.end()), terminals);
    std::vector<const TControl*> pinControls(element.InfoInputs.begin(), element.InfoInputs.end());
    // Outputs are appended after inputs, so `pins` must list every input place before any output
    // place.
    pinControls.insert(pinControls.end(), element.InfoOutputs.begin(), element.InfoOutputs.end());
    ExpectPlaces(pinControls, pins);
}
