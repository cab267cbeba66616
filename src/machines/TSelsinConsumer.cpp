#include "machines/TSelsinConsumer.h"

#include "framework/ElementModel.h"
#include "machines/MachineLoad.h"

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
    // The build reads the step at angle 0; the input's source may not be ready before the run.
    ResetWindings(ParamValue(*this, "Rc"), ParamValue(*this, "Lc"), ParamValue(*this, "Rp"), ParamValue(*this, "Lp"),
                  ParamValue(*this, "M"), StepOf(*this), Cosines(0.0));
    LastTime = 0.0;
    StepSize = StepOf(*this);
    ConsumerIndex = ConsumerRow();
    StartPending = true;
}

void TSelsinConsumer::FormStart()
{
    FormStep(Cosines(StartInputOf(*this)), StepSize);
}

std::string TSelsinConsumer::CheckBeforeRun()
{
    std::string reason = CheckFiniteParams(*this, Caption);
    return reason.empty() ? CheckSelsinWindings(*this, Caption) : reason;
}

double TSelsinConsumer::InputAngle() const
{
    return ConsumerInputOf(*this, ConsumerIndex);
}

void TSelsinConsumer::Step()
{
    StepSize = StepOf(*this);
    FinishStep(Voltages());
    FormStep(Cosines(InputAngle()), StepSize);
    LastTime = ModelTimeOf(*this);
}
