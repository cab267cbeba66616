#include "circuit/Toptopair.h"

#include <iterator>

#include "circuit/CircuitUnits.h"
#include "framework/TFormData.h"
#include "framework/TRotateableMetafile.h"

namespace {

// An emitting diode on the left, a receiving one on the right, the light between them.
const TPictureData OptoPairPicture{
    100, 62,
    {PicPen(clBlack), PicBrush(clWhite), PicRectangle(8, 4, 92, 58), PicMoveTo(23, 0), PicLineTo(23, 61),
     PicMoveTo(76, 0), PicLineTo(76, 61), PicBrush(clBlack), PicPolygon({{15, 24}, {31, 24}, {23, 36}}),
     PicPolygon({{68, 36}, {84, 36}, {76, 24}}), PicMoveTo(15, 37), PicLineTo(31, 37), PicMoveTo(68, 23),
     PicLineTo(84, 23), PicMoveTo(38, 27), PicLineTo(58, 27), PicMoveTo(38, 35), PicLineTo(58, 35),
     PicPolygon({{58, 24}, {64, 27}, {58, 30}}), PicPolygon({{58, 32}, {64, 35}, {58, 38}})}};

const TParamDef OptoPairParams[] = {
    {"Коэф. передачи по току", "Ki", nullptr, 0.01, 0, 0},
    {"Постоянный обратный ток", "Iобрпост", CurrentUnits, 2e-6, 0, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const TFormPart OptoPairParts[] = {
    PicturePart(&OptoPairPicture, 0, 4),
    TerminalPart(&TOptoPair::InAnode, "InAnode", 19, 0),
    TerminalPart(&TOptoPair::OutCatode, "OutCatode", 72, 0),
    TerminalPart(&TOptoPair::InCatode, "InCatode", 19, 61),
    TerminalPart(&TOptoPair::OutAnode, "OutAnode", 72, 61),
};

} // namespace

const TFormData OptoPairForm{.Parent = &BaseElementForm, .ObjectName = "OptoPair", .Parts = OptoPairParts,
                             .PartCount = static_cast<int>(std::size(OptoPairParts))};

const TElementKind OptoPairKind{"TOptoPair", "OptoPair", &NewElement<TOptoPair>, &OptoPairForm};

TOptoPair::TOptoPair(TScheme& scheme) : TBaseElement(scheme)
{
    RefParamDefs = OptoPairParams;
    DataBase = "OptoPairs";
}
