#include "machines/TPovTr.h"

#include <iterator>

#include "circuit/CircuitUnits.h"
#include "framework/ElementModel.h"
#include "framework/TConnector.h"
#include "framework/TFormData.h"
#include "framework/TRotateableMetafile.h"
#include "machines/MachineLoad.h"
#include "machines/MachineTexts.h"
#include "machines/TInductionRotor.h"

namespace {

// The stator ring with the excitation coil on its vertical axis and the compensation coil
// on its horizontal one, the rotor inside with the cosine and sine windings out to the
// corners.
const TPictureData PovTrPicture{
    85, 94,
    {PicPen(clBlack), PicBrush(clWhite), PicMoveTo(50, 4), PicLineTo(50, 18), PicMoveTo(50, 74), PicLineTo(50, 90),
     PicMoveTo(12, 46), PicLineTo(24, 46), PicMoveTo(76, 46), PicLineTo(85, 46), PicEllipse(24, 20, 76, 72),
     PicRectangle(45, 16, 55, 26), PicRectangle(45, 66, 55, 76), PicRectangle(22, 41, 32, 51),
     PicRectangle(68, 41, 78, 51), PicEllipse(36, 32, 64, 60), PicMoveTo(59, 37), PicLineTo(84, 8), PicMoveTo(41, 55),
     PicLineTo(19, 75), PicMoveTo(59, 55), PicLineTo(83, 80), PicMoveTo(41, 37), PicLineTo(18, 13), PicFont(-9),
     PicBrush(clWhite, bsClear), PicText(3, 80, "θ")}};

const TParamDef PovTrRefParams[] = {
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const TParamDef PovTrModelParams[] = {
    {"Сопротивление обмотки возбуждения ", "Ra", ResistanceUnits, 1.0, 0, 1},
    {"Индуктивность обмотки возбуждения", "La", InductanceUnits, 0.001, 1, 1},
    {"Сопротивление компенсационной обмотки ", "Rb", ResistanceUnits, 10.0, 0, 1},
    {"Индуктивность компенсационной обмотки ", "Lb", InductanceUnits, 0.001, 1, 1},
    {"Сопротивление косинусной обмотки ", "Rl", ResistanceUnits, 15.0, 0, 1},
    {"Индуктивность косинусной обмотки ", "Ll", InductanceUnits, 0.001, 1, 1},
    {"Сопротивление синусной обмотки ", "Rv", ResistanceUnits, 15.0, 0, 1},
    {"Индуктивность синусной обмотки ", "Lv", InductanceUnits, 0.001, 1, 1},
    {"Макс. взаимная индукт.", "M", InductanceUnits, 0.0009, 1, 1},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const char* const PovTrModelNames[] = {"Модель постоянного параметра", nullptr};

const TBranchTemplate PovTrBranches[] = {
    TBranchTemplate(&TPovTr::Connector1, &TPovTr::Connector5, DynamicValue(&TPovTr::ConductanceA),
                    DynamicValue(&TPovTr::EmfA), 0.0),
    TBranchTemplate(&TPovTr::Connector3, &TPovTr::Connector7, DynamicValue(&TPovTr::ConductanceB),
                    DynamicValue(&TPovTr::EmfB), 0.0),
    TBranchTemplate(&TPovTr::Connector2, &TPovTr::Connector6, DynamicValue(&TPovTr::ConductanceL),
                    DynamicValue(&TPovTr::EmfL), 0.0),
    TBranchTemplate(&TPovTr::Connector4, &TPovTr::Connector8, DynamicValue(&TPovTr::ConductanceV),
                    DynamicValue(&TPovTr::EmfV), 0.0),
    TBranchTemplate(),
};

const TFormPart PovTrParts[] = {
    PicturePart(&PovTrPicture, 0, 0),
    InputPart(&TPovTr::Input, "Input", 15, 86),
    TerminalPart(&TPovTr::Connector1, "Connector1", 46, 0),
    TerminalPart(&TPovTr::Connector2, "Connector2", 80, 4),
    TerminalPart(&TPovTr::Connector3, "Connector3", 85, 42),
    TerminalPart(&TPovTr::Connector4, "Connector4", 79, 76),
    TerminalPart(&TPovTr::Connector5, "Connector5", 46, 86),
    TerminalPart(&TPovTr::Connector6, "Connector6", 15, 71),
    TerminalPart(&TPovTr::Connector7, "Connector7", 8, 42),
    TerminalPart(&TPovTr::Connector8, "Connector8", 14, 9),
};

enum { wa, wb, wl, wv };

} // namespace

const TFormData PovTrForm{.Parent = &ConsumerForm, .ObjectName = "PovTr", .Parts = PovTrParts,
                          .PartCount = static_cast<int>(std::size(PovTrParts))};

const TElementKind PovTrKind{"TPovTr", "PovTr", &NewElement<TPovTr>, &PovTrForm};

TPovTr::TPovTr(TScheme& scheme) : TConsumer(scheme)
{
    RefParamDefs = PovTrRefParams;
    ModelParamDefs = PovTrModelParams;
    ModelNames = PovTrModelNames;
    DataBase = "PovTRs";
}

void TPovTr::PrepareSimulation()
{
    ResetWindings({ParamValue(*this, "Ra"), ParamValue(*this, "Rb"), ParamValue(*this, "Rl"), ParamValue(*this, "Rv")},
                  {ParamValue(*this, "La"), ParamValue(*this, "Lb"), ParamValue(*this, "Ll"), ParamValue(*this, "Lv")},
                  ParamValue(*this, "M"), StepOf(*this));
    LastTime = 0.0;
    ConsumerIndex = ConsumerRow();
    StartPending = true;
}

const TBranchTemplate* TPovTr::GetBranches()
{
    return PovTrBranches;
}

std::string TPovTr::CheckBeforeRun()
{
    static const char* const resistances[] = {"Ra", "Rb", "Rl", "Rv", nullptr};
    static const char* const inductances[] = {"La", "Lb", "Ll", "Lv", nullptr};
    std::string reason = CheckFiniteParams(*this, PovTrCaption);
    if (reason.empty())
        reason = CheckWindingValues(*this, PovTrCaption, resistances, inductances);
    if (reason.empty())
        reason = CheckCrossedPairs(*this, PovTrCaption);
    return reason;
}

double TPovTr::ConductanceL()
{
    Due();
    return StepDt / Xl;
}

double TPovTr::ConductanceV()
{
    Due();
    return StepDt / Xv;
}

double TPovTr::EmfL()
{
    const TPair drive = OutputDrive();
    return drive[0] / StepDt;
}

double TPovTr::EmfV()
{
    const TPair drive = OutputDrive();
    return drive[1] / StepDt;
}

TCrossedPairs::TPair TPovTr::OutputDrive()
{
    Due();
    const TVector u = Voltages();
    return SecondPairDrive(Windings.Current(wa, u), Windings.Current(wb, u), PsiPrev[wl], PsiPrev[wv]);
}

TPovTr::TVector TPovTr::Voltages() const
{
    return {Connector1->GetPhi() - Connector5->GetPhi(), Connector3->GetPhi() - Connector7->GetPhi(),
            Connector2->GetPhi() - Connector6->GetPhi(), Connector4->GetPhi() - Connector8->GetPhi()};
}

double TPovTr::InputAngle() const
{
    return ConsumerInputOf(*this, ConsumerIndex);
}

TPovTr& TPovTr::Due()
{
    const double t = ModelTimeOf(*this);
    // The build's reads come at model time -1, before the run; the run's first read forms the
    // first step at the angle the input carries as the run starts.
    if (StartPending && t >= 0.0) {
        StartPending = false;
        FormStep(StartInputOf(*this), StepDt);
    }
    if (UpdateDue(t, LastTime))
        Step();
    return *this;
}

void TPovTr::Step()
{
    const double t = ModelTimeOf(*this);
    FinishStep(Voltages());
    FormStep(InputAngle(), t - LastTime);
    LastTime = t;
}
