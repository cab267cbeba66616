#include "machines/TSelsinDat.h"

#include <iterator>

#include "framework/ElementModel.h"
#include "framework/TConnector.h"
#include "framework/TFormData.h"
#include "framework/TRotateableMetafile.h"
#include "framework/TScheme.h"
#include "circuit/CircuitUnits.h"
#include "machines/MachineLoad.h"
#include "machines/MachineTexts.h"
#include "simulation/TSimulator.h"

namespace {

// The excitation coil on top with its two leads, the rotor's circle, the three phase leads
// out to the lower left.
const TPictureData SelsinDatPicture{
    62, 87,
    {PicPen(clBlack), PicBrush(clWhite), PicMoveTo(31, 0), PicLineTo(31, 8), PicMoveTo(38, 5), PicLineTo(38, 12),
     PicRectangle(22, 8, 46, 16), PicEllipse(12, 22, 58, 68), PicEllipse(26, 36, 44, 54), PicMoveTo(28, 52),
     PicLineTo(27, 82), PicMoveTo(35, 54), PicLineTo(35, 76), PicMoveTo(40, 52), PicLineTo(44, 68), PicMoveTo(0, 40),
     PicLineTo(12, 40), PicFont(-9), PicBrush(clWhite, bsClear), PicText(2, 28, "θ")}};

const TParamDef SelsinDatRefParams[] = {
    {"Сопротивление обмотки статора", "Rc", ResistanceUnits, 1.0, 0, 0},
    {"Индуктивность обмотки статора", "Lc", InductanceUnits, 0.002, 1, 0},
    {"Сопротивление обмоток ротора", "Rp", ResistanceUnits, 20.0, 0, 0},
    {"Индуктивность обмоток ротора", "Lp", InductanceUnits, 0.004, 1, 0},
    {"Макс. взаимная индукт.", "M", InductanceUnits, 0.0015, 1, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const TBranchTemplate SelsinDatBranches[] = {
    TBranchTemplate(0, &TSelsinDat::Connector_a, DynamicValue(&TSelsinDat::ConductanceA),
                    0.0, DynamicValue(&TSelsinDat::CurrentA)),
    TBranchTemplate(0, &TSelsinDat::Connector_b, DynamicValue(&TSelsinDat::ConductanceB),
                    0.0, DynamicValue(&TSelsinDat::CurrentB)),
    TBranchTemplate(0, &TSelsinDat::Connector_c, DynamicValue(&TSelsinDat::ConductanceC),
                    0.0, DynamicValue(&TSelsinDat::CurrentC)),
    TBranchTemplate(&TSelsinDat::Connector_A2, &TSelsinDat::Connector_A1,
                    DynamicValue(&TSelsinDat::ExcitationConductanceValue), 0.0,
                    DynamicValue(&TSelsinDat::ExcitationCurrentValue)),
    TBranchTemplate(),
};

const TFormPart SelsinDatParts[] = {
    PicturePart(&SelsinDatPicture, 16, 8),
    InputPart(&TSelsinDat::Input, "Input", 17, 44),
    TerminalPart(&TSelsinDat::Connector_A1, "Connector_A1", 44, 6),
    TerminalPart(&TSelsinDat::Connector_A2, "Connector_A2", 51, 11),
    TerminalPart(&TSelsinDat::Connector_a, "Connector_a", 40, 91),
    TerminalPart(&TSelsinDat::Connector_b, "Connector_b", 48, 83),
    TerminalPart(&TSelsinDat::Connector_c, "Connector_c", 57, 75),
};

std::string Refusal(TBaseElement& element, const char* caption, const char* name, const char* why)
{
    return MachineTitle(element, caption) + ": параметр " + name + " " + why;
}

} // namespace

const TFormData SelsinDatForm{.Parent = &ConsumerForm, .ObjectName = "SelsinDat", .Parts = SelsinDatParts,
                              .PartCount = static_cast<int>(std::size(SelsinDatParts))};

const TElementKind SelsinDatKind{"TSelsinDat", "SelsinDat", &NewElement<TSelsinDat>, &SelsinDatForm};

std::string CheckSelsinWindings(TBaseElement& element, const char* caption)
{
    std::string reason = CheckFiniteParams(element, caption);
    if (!reason.empty())
        return reason;
    for (const char* name : {"Rc", "Rp"})
        if (ParamValue(element, name) < 0.0)
            return Refusal(element, caption, name, "не может быть отрицательным.");
    for (const char* name : {"Lc", "Lp"})
        if (!(ParamValue(element, name) > 0.0))
            return Refusal(element, caption, name, "должен быть больше нуля.");
    const double m = ParamValue(element, "M");
    if (m < 0.0)
        return Refusal(element, caption, "M", "не может быть отрицательным.");
    if (!SelsinWindingsDefinite(ParamValue(element, "Lc"), ParamValue(element, "Lp"), m))
        return Refusal(element, caption, "M",
                       "слишком велик: матрица индуктивностей обмоток не положительно определена.");
    return {};
}

TSelsinDat::TSelsinDat(TScheme& scheme) : TConsumer(scheme)
{
    RefParamDefs = SelsinDatRefParams;
    DataBase = "SelsinDats";
}

void TSelsinDat::PrepareSimulation()
{
    ResetWindings(ParamValue(*this, "Rc"), ParamValue(*this, "Lc"), ParamValue(*this, "Rp"), ParamValue(*this, "Lp"),
                  ParamValue(*this, "M"), StepOf(*this), PhaseCosines(0.0));
    LastTime = 0.0;
    StepSize = StepOf(*this);
    ConsumerIndex = 0;
    while (ConsumerIndex < Scheme.Consumers.Count() && Scheme.Consumers[ConsumerIndex] != this)
        ++ConsumerIndex;
}

const TBranchTemplate* TSelsinDat::GetBranches()
{
    return SelsinDatBranches;
}

std::string TSelsinDat::CheckBeforeRun()
{
    return CheckSelsinWindings(*this, SelsinDatCaption);
}

double TSelsinDat::StarPotential() const
{
    return Scheme.Simulator().GetNodePotential(NodeBase + 0);
}

TSelsinDat::TVector TSelsinDat::Voltages() const
{
    const double star = StarPotential();
    return {Connector_A2->GetPhi() - Connector_A1->GetPhi(), Connector_a->GetPhi() - star,
            Connector_b->GetPhi() - star, Connector_c->GetPhi() - star};
}

double TSelsinDat::InputAngle() const
{
    const matrix& inputs = Scheme.Simulator().ConsumerInputs;
    if (ConsumerIndex < 0 || ConsumerIndex >= inputs.ysize)
        return 0.0;
    return inputs.base[ConsumerIndex].GetValue();
}

TSelsinDat& TSelsinDat::Due()
{
    if (UpdateDue(ModelTimeOf(*this), LastTime))
        Step();
    return *this;
}

void TSelsinDat::Step()
{
    StepSize = StepOf(*this);
    FinishStep(Voltages());
    FormStep(PhaseCosines(InputAngle()), StepSize);
    LastTime = ModelTimeOf(*this);
}
