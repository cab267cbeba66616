#include "circuit/Tresistor.h"

#include <iterator>

#include "circuit/CircuitTexts.h"
#include "circuit/CircuitUnits.h"
#include "framework/TFormData.h"
#include "framework/TRotateableMetafile.h"

namespace {

// A rectangle body between two leads on the terminals' axis.
const TPictureData ResistorPicture{
    62, 16,
    {PicPen(clBlack), PicBrush(clWhite), PicMoveTo(0, 8), PicLineTo(13, 8), PicRectangle(13, 3, 49, 14),
     PicMoveTo(48, 8), PicLineTo(61, 8)}};

const TParamDef ResistorParams[] = {
    {"Сопротивление", "R", ResistanceUnits, 1000.0, 1, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const TBranchTemplate ResistorBranches[] = {
    TBranchTemplate(&TResistor::Connector1, &TResistor::Connector2, FunctionValue(&TResistor::Conductance), 0.0, 0.0),
    TBranchTemplate(),
};

const TFormPart ResistorParts[] = {
    PicturePart(&ResistorPicture, 4, 0),
    TerminalPart(&TResistor::Connector1, "Connector1", 0, 4),
    TerminalPart(&TResistor::Connector2, "Connector2", 60, 4),
};

} // namespace

const TFormData ResistorForm{.Parent = &BaseElementForm, .ObjectName = "Resistor", .Parts = ResistorParts,
                             .PartCount = static_cast<int>(std::size(ResistorParts))};

const TElementKind ResistorKind{"TResistor", "Resistor", &NewElement<TResistor>, &ResistorForm};

TResistor::TResistor(TScheme& scheme) : TBaseElement(scheme)
{
    RefParamDefs = ResistorParams;
}

const TBranchTemplate* TResistor::GetBranches()
{
    return ResistorBranches;
}

std::string TResistor::CheckBeforeRun()
{
    return CheckParamValues(*this, ResistorCaption, {"R"});
}

double TResistor::Conductance()
{
    return 1.0 / ParamValue(*this, "R");
}
