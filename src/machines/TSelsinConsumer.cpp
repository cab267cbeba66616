#include "machines/TSelsinConsumer.h"

#include "circuit/CircuitUnits.h"
#include "framework/ElementModel.h"
#include "framework/TConnector.h"
#include "framework/TScheme.h"
#include "machines/MachineLoad.h"
#include "simulation/TSimulator.h"

const TParamDef SelsinConsumerRefParams[] = {
    {"Сопротивление обмотки статора", "Rc", ResistanceUnits, 1.0, 0, 0},
    {"Индуктивность обмотки статора", "Lc", InductanceUnits, 0.002, 1, 0},
    {"Сопротивление обмоток ротора", "Rp", ResistanceUnits, 20.0, 0, 0},
    {"Индуктивность обмоток ротора", "Lp", InductanceUnits, 0.004, 1, 0},
    {"Макс. взаимная индукт.", "M", InductanceUnits, 0.0015, 1, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

namespace {

const TBranchTemplate SelsinConsumerBranches[] = {
    TBranchTemplate(0, &TSelsinConsumer::Connector_a, DynamicValue(&TSelsinConsumer::ConductanceA), 0.0,
                    DynamicValue(&TSelsinConsumer::CurrentA)),
    TBranchTemplate(0, &TSelsinConsumer::Connector_b, DynamicValue(&TSelsinConsumer::ConductanceB), 0.0,
                    DynamicValue(&TSelsinConsumer::CurrentB)),
    TBranchTemplate(0, &TSelsinConsumer::Connector_c, DynamicValue(&TSelsinConsumer::ConductanceC), 0.0,
                    DynamicValue(&TSelsinConsumer::CurrentC)),
    TBranchTemplate(&TSelsinConsumer::Connector_A2, &TSelsinConsumer::Connector_A1,
                    DynamicValue(&TSelsinConsumer::ExcitationConductanceValue), 0.0,
                    DynamicValue(&TSelsinConsumer::ExcitationCurrentValue)),
    TBranchTemplate(),
};

std::string Refusal(TBaseElement& element, const char* caption, const char* name, const char* why)
{
    return MachineTitle(element, caption) + ": параметр " + name + " " + why;
}

} // namespace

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

TSelsinConsumer::TSelsinConsumer(TScheme& scheme, const char* caption, const char* dataBase, TCosines cosines)
    : TConsumer(scheme), Caption(caption), Cosines(cosines)
{
    RefParamDefs = SelsinConsumerRefParams;
    DataBase = dataBase;
}

void TSelsinConsumer::PrepareSimulation()
{
    ResetWindings(ParamValue(*this, "Rc"), ParamValue(*this, "Lc"), ParamValue(*this, "Rp"), ParamValue(*this, "Lp"),
                  ParamValue(*this, "M"), StepOf(*this), Cosines(0.0));
    LastTime = 0.0;
    StepSize = StepOf(*this);
    ConsumerIndex = 0;
    while (ConsumerIndex < Scheme.Consumers.Count() && Scheme.Consumers[ConsumerIndex] != this)
        ++ConsumerIndex;
}

const TBranchTemplate* TSelsinConsumer::GetBranches()
{
    return SelsinConsumerBranches;
}

std::string TSelsinConsumer::CheckBeforeRun()
{
    return CheckSelsinWindings(*this, Caption);
}

double TSelsinConsumer::StarPotential() const
{
    return Scheme.Simulator().GetNodePotential(NodeBase + 0);
}

TSelsinConsumer::TVector TSelsinConsumer::Voltages() const
{
    const double star = StarPotential();
    return {Connector_A2->GetPhi() - Connector_A1->GetPhi(), Connector_a->GetPhi() - star,
            Connector_b->GetPhi() - star, Connector_c->GetPhi() - star};
}

double TSelsinConsumer::InputAngle() const
{
    const matrix& inputs = Scheme.Simulator().ConsumerInputs;
    if (ConsumerIndex < 0 || ConsumerIndex >= inputs.ysize)
        return 0.0;
    return inputs.base[ConsumerIndex].GetValue();
}

TSelsinConsumer& TSelsinConsumer::Due()
{
    if (UpdateDue(ModelTimeOf(*this), LastTime))
        Step();
    return *this;
}

void TSelsinConsumer::Step()
{
    StepSize = StepOf(*this);
    FinishStep(Voltages());
    FormStep(Cosines(InputAngle()), StepSize);
    LastTime = ModelTimeOf(*this);
}
