#include "circuit/Tamper.h"

#include <iterator>

#include "circuit/CircuitTexts.h"
#include "circuit/CircuitUnits.h"
#include "framework/TConnector.h"
#include "framework/TFormData.h"
#include "framework/TRotateableMetafile.h"

namespace {

// An ammeter's circle on the lead, its reading going out to the right.
const TPictureData AmperPicture{
    23, 41,
    {PicPen(clBlack), PicBrush(clWhite), PicMoveTo(11, 0), PicLineTo(11, 9), PicEllipse(1, 9, 22, 31),
     PicMoveTo(11, 30), PicLineTo(11, 40), PicMoveTo(6, 26), PicLineTo(11, 14), PicLineTo(16, 26),
     PicMoveTo(8, 21), PicLineTo(14, 21)}};

const TParamDef AmperParams[] = {
    {"Сопротивление", "r", ResistanceUnits, 0.01, 0, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const TBranchTemplate AmperBranches[] = {
    TBranchTemplate(&TAmper::Connector2, &TAmper::Connector1, DynamicValue(&TAmper::Conductance), 0.0, 0.0),
    TBranchTemplate(),
};

TFormPart Sized(TFormPart part, int height)
{
    part.Height = height;
    return part;
}

const TFormPart AmperParts[] = {
    PicturePart(&AmperPicture, 0, 8),
    Sized(TerminalPart(&TAmper::Connector1, "Connector1", 7, 3), 7),
    TerminalPart(&TAmper::Connector2, "Connector2", 7, 44),
    OutputPart(&TAmper::Output, "Output", 22, 21),
};

} // namespace

const TFormData AmperForm{.Parent = &ProducerForm, .ObjectName = "Amper", .Parts = AmperParts,
                          .PartCount = static_cast<int>(std::size(AmperParts))};

const TElementKind AmperKind{"TAmper", "Amper", &NewElement<TAmper>, &AmperForm};

TAmper::TAmper(TScheme& scheme) : TProducer(scheme)
{
    RefParamDefs = AmperParams;
    DataBase = "Amper";
}

void TAmper::PrepareSimulation()
{
    r = ParamValue(*this, "r");
}

const TBranchTemplate* TAmper::GetBranches()
{
    return AmperBranches;
}

std::string TAmper::CheckBeforeRun()
{
    return CheckNonZero(*this, AmperCaption, FindParam("r"));
}

TValue TAmper::GetOutputValue()
{
    return TValue(this, &TAmper::OutputValue);
}

double TAmper::OutputValue()
{
    return (Connector1->GetPhi() - Connector2->GetPhi()) / r;
}

double TAmper::Conductance()
{
    return 1.0 / r;
}
