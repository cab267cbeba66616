#include <gtest/gtest.h>

#include <vector>

#include "PaintedPixels.h"
#include "circuit/Tamplifier.h"
#include "circuit/Tcapacitor.h"
#include "circuit/Tresistor.h"
#include "framework/TBaseElement.h"
#include "framework/TConnector.h"
#include "framework/TElementImage.h"
#include "framework/TElementKinds.h"
#include "framework/TScheme.h"

namespace {

// A wire held by a terminal runs from its link point straight out of the element, so the
// picture's lead must run into the link point on the same row or column: inside the
// terminal's square the picture draws only on the link point's two axes. A lead one pixel
// beside the link shows as a jog where wire and picture meet.
TEST(PictureLinksTest, LeadsRunIntoTheLinkPointsInEveryTurnAndMirror)
{
    const TElementKind* kinds[] = {&CapacitorKind, &ResistorKind, &AmplifierKind};
    for (const TElementKind* kind : kinds)
        for (int angle = 0; angle < 360; angle += 90)
            for (int flips = 0; flips < 4; ++flips) {
                SCOPED_TRACE(testing::Message() << kind->ClassName << " angle " << angle << " flips " << flips);
                TScheme scheme;
                TBaseElement* e = CreateElement(scheme, *kind);
                ASSERT_NE(e, nullptr);
                e->SetAngle(angle);
                e->SetXFlip(flips & 1);
                e->SetYFlip(flips & 2);
                const TPixelSet pixels = PaintedPixels(*e->Image);
                for (TConnector* terminal : e->Connectors) {
                    const TRect box = terminal->BoundsRect();
                    const TPoint link = box.TopLeft() + TPoint{4, 4};
                    int onAxis = 0;
                    std::vector<TPoint> beside;
                    for (int y = box.Top; y < box.Bottom; ++y)
                        for (int x = box.Left; x < box.Right; ++x) {
                            if (!Lit(pixels, {x, y}))
                                continue;
                            if (x == link.x || y == link.y)
                                ++onAxis;
                            else
                                beside.push_back({x, y});
                        }
                    EXPECT_EQ(beside, std::vector<TPoint>{})
                        << terminal->Name() << ": link point (" << link.x << ", " << link.y << ")";
                    EXPECT_GE(onAxis, 3) << terminal->Name() << ": no lead reaches the terminal";
                }
            }
}

} // namespace
