#include "machines/TSelsinConsumer.h"

#include "framework/ElementModel.h"
#include "framework/TScheme.h"
#include "machines/MachineLoad.h"
#include "simulation/TSimulator.h"

namespace {
constexpr auto RefRows = SelsinRefParams(std::array<TParamDef, 0>{});
} // namespace

TSelsinConsumer::TSelsinConsumer(TScheme& scheme, const char* caption, const char* dataBase, TCosines cosines)
    : TSelsinElement(scheme, caption), Cosines(cosines)
{
    RefParamDefs = RefRows.data();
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

std::string TSelsinConsumer::CheckBeforeRun()
{
    std::string reason = CheckFiniteParams(*this, Caption);
    return reason.empty() ? CheckSelsinWindings(*this, Caption) : reason;
}

double TSelsinConsumer::InputAngle() const
{
    const matrix& inputs = Scheme.Simulator().ConsumerInputs;
    if (ConsumerIndex < 0 || ConsumerIndex >= inputs.ysize)
        return 0.0;
    return inputs.base[ConsumerIndex].GetValue();
}

void TSelsinConsumer::Step()
{
    StepSize = StepOf(*this);
    FinishStep(Voltages());
    FormStep(Cosines(InputAngle()), StepSize);
    LastTime = ModelTimeOf(*this);
}
