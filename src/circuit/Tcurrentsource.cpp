#include "circuit/Tcurrentsource.h"

#include <iterator>

#include "circuit/CircuitTexts.h"
#include "circuit/CircuitUnits.h"
#include "framework/TFormData.h"
#include "framework/TRotateableMetafile.h"

namespace {

// A circle on the leads with an arrow towards Plus.
const TPictureData CurrentSourcePicture{
    31, 47,
    {PicPen(clBlack), PicBrush(clWhite), PicMoveTo(15, 0), PicLineTo(15, 11), PicEllipse(3, 11, 28, 36),
     PicMoveTo(15, 35), PicLineTo(15, 46), PicMoveTo(9, 23), PicLineTo(21, 23), PicMoveTo(15, 31), PicLineTo(15, 17),
     PicBrush(clBlack), PicPolygon({{15, 14}, {12, 20}, {18, 20}})}};

const TParamDef CurrentSourceParams[] = {
    {"Величина тока", "I", CurrentUnits, 1.0, 2, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const TBranchTemplate CurrentSourceBranches[] = {
    TBranchTemplate(&TCurrentSource::Plus, &TCurrentSource::Minus, 0.0, 0.0, "I"),
    TBranchTemplate(),
};

const TFormPart CurrentSourceParts[] = {
    PicturePart(&CurrentSourcePicture, 1, 4),
    TerminalPart(&TCurrentSource::Plus, "Plus", 12, 0),
    TerminalPart(&TCurrentSource::Minus, "Minus", 12, 46),
};

} // namespace

const TFormData CurrentSourceForm{.Parent = &BaseElementForm, .ObjectName = "CurrentSource",
                                  .Parts = CurrentSourceParts,
                                  .PartCount = static_cast<int>(std::size(CurrentSourceParts))};

const TElementKind CurrentSourceKind{"TCurrentSource", "CurrentSource", &NewElement<TCurrentSource>,
                                     &CurrentSourceForm};

TCurrentSource::TCurrentSource(TScheme& scheme) : TBaseElement(scheme)
{
    RefParamDefs = CurrentSourceParams;
}

const TBranchTemplate* TCurrentSource::GetBranches()
{
    return CurrentSourceBranches;
}

std::string TCurrentSource::CheckBeforeRun()
{
    return CheckParamValues(*this, CurrentSourceCaption, {});
}
