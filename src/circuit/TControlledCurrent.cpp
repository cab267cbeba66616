#include "circuit/TControlledCurrent.h"

#include "circuit/ControlledSourceForm.h"
#include "framework/TRotateableMetafile.h"
#include "framework/TScheme.h"

namespace {

// A source circle with a diamond and the current's arrow towards Plus.
const TPictureData ControlledCurrentPicture{
    31, 47,
    {PicPen(clBlack), PicBrush(clWhite), PicMoveTo(15, 0), PicLineTo(15, 11), PicEllipse(3, 11, 28, 36),
     PicMoveTo(15, 35), PicLineTo(15, 46), PicPolygon({{15, 15}, {23, 23}, {15, 31}, {7, 23}}),
     PicMoveTo(11, 23), PicLineTo(19, 23), PicMoveTo(15, 29), PicLineTo(15, 19), PicBrush(clBlack),
     PicPolygon({{15, 16}, {13, 20}, {17, 20}}), PicMoveTo(0, 22), PicLineTo(4, 22)}};

const TBranchTemplate ControlledCurrentBranches[] = {
    TBranchTemplate(&TControlledCurrent::Plus, &TControlledCurrent::Minus, 0.0, 0.0, 0.0),
    TBranchTemplate(),
};

const auto ControlledCurrentParts = ControlledSourceParts<TControlledCurrent>(&ControlledCurrentPicture);

} // namespace

const TFormData ControlledCurrentForm{.Parent = &BaseElementForm, .ObjectName = "ControlledCurrent",
                                      .Parts = ControlledCurrentParts.data(),
                                      .PartCount = static_cast<int>(ControlledCurrentParts.size())};

const TElementKind ControlledCurrentKind{"TControlledCurrent", "ControlledCurrent",
                                         &NewElement<TControlledCurrent>, &ControlledCurrentForm};

TControlledCurrent::TControlledCurrent(TScheme& scheme) : TBaseElement(scheme)
{
    Scheme.ControlledCurrents.Add(this);
}

TControlledCurrent::~TControlledCurrent()
{
    Scheme.ControlledCurrents.Remove(this);
}

const TBranchTemplate* TControlledCurrent::GetBranches()
{
    return ControlledCurrentBranches;
}
