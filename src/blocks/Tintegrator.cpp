#include "blocks/Tintegrator.h"

#include <iterator>

#include "blocks/SignalBlockSupport.h"
#include "framework/TRotateableMetafile.h"

namespace {

// A box with 1/s.
const TPictureData IntegratorPicture{
    30, 30,
    {PicPen(clBlack), PicBrush(clWhite), PicRectangle(0, 0, 30, 30), PicFont(-11), PicBrush(clWhite, bsClear),
     PicText(12, 2, "1"), PicMoveTo(7, 15), PicLineTo(23, 15), PicText(12, 16, "s")}};

const TParamDef IntegratorParams[] = {
    {"Начальное условие", "IC", nullptr, 0.0, 0, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const TFormPart IntegratorParts[] = {
    PicturePart(&IntegratorPicture, 10),
    InputPart(&TIntegrator::Input, "Input", 0, 6),
    WithHeight(OutputPart(&TIntegrator::Output, "Output", 38, 6), 11),
};

matrix OneByOne(double value)
{
    matrix m(1, 1);
    m[0][0] = value;
    return m;
}

} // namespace

const TFormData IntegratorForm{.Parent = &DynamicForm, .ObjectName = "Integrator", .Parts = IntegratorParts,
                               .PartCount = static_cast<int>(std::size(IntegratorParts))};

const TElementKind IntegratorKind{"TIntegrator", "Integrator", &NewElement<TIntegrator>, &IntegratorForm};

TIntegrator::TIntegrator(TScheme& scheme) : TDynamic(scheme)
{
    RefParamDefs = IntegratorParams;
}

int TIntegrator::GetOrder()
{
    return 1;
}

matrix TIntegrator::GetA()
{
    return OneByOne(0.0);
}

matrix TIntegrator::GetB()
{
    return OneByOne(1.0);
}

matrix TIntegrator::GetC()
{
    return OneByOne(1.0);
}

matrix TIntegrator::GetD()
{
    return OneByOne(0.0);
}

double TIntegrator::GetInitialState(int)
{
    return ParamValue(*this, "IC");
}
