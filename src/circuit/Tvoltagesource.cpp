#include "circuit/Tvoltagesource.h"

#include <iterator>

#include "circuit/CircuitTexts.h"
#include "circuit/CircuitUnits.h"
#include "framework/TFormData.h"
#include "framework/TRotateableMetafile.h"

namespace {

// A circle on the leads with the polarity marked inside.
const TPictureData VoltageSourcePicture{
    31, 47,
    {PicPen(clBlack), PicBrush(clWhite), PicMoveTo(15, 0), PicLineTo(15, 11), PicEllipse(3, 11, 28, 36),
     PicMoveTo(15, 35), PicLineTo(15, 46), PicMoveTo(15, 30), PicLineTo(15, 17),
     PicBrush(clBlack), PicPolygon({{15, 15}, {12, 21}, {18, 21}})}};

const TParamDef VoltageSourceParams[] = {
    {"Величина ЭДС", "E", VoltageUnits, 12.0, 2, 0},
    {"Внутреннее сопротивление", "Rвн", ResistanceUnits, 0.01, 0, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const TBranchTemplate VoltageSourceBranches[] = {
    TBranchTemplate(&TVoltageSource::Minus, &TVoltageSource::Plus, FunctionValue(&TVoltageSource::Conductance), "E",
                    0.0),
    TBranchTemplate(),
};

const TFormPart VoltageSourceParts[] = {
    PicturePart(&VoltageSourcePicture, 1, 4),
    TerminalPart(&TVoltageSource::Plus, "Plus", 12, 0),
    TerminalPart(&TVoltageSource::Minus, "Minus", 12, 46),
};

} // namespace

const TFormData VoltageSourceForm{.Parent = &BaseElementForm, .ObjectName = "VoltageSource",
                                  .Parts = VoltageSourceParts,
                                  .PartCount = static_cast<int>(std::size(VoltageSourceParts))};

const TElementKind VoltageSourceKind{"TVoltageSource", "VoltageSource", &NewElement<TVoltageSource>,
                                     &VoltageSourceForm};

TVoltageSource::TVoltageSource(TScheme& scheme) : TBaseElement(scheme)
{
    RefParamDefs = VoltageSourceParams;
}

const TBranchTemplate* TVoltageSource::GetBranches()
{
    return VoltageSourceBranches;
}

std::string TVoltageSource::CheckBeforeRun()
{
    return CheckParamValues(*this, VoltageSourceCaption, {"Rвн"});
}

double TVoltageSource::Conductance()
{
    return 1.0 / ParamValue(*this, "Rвн");
}
