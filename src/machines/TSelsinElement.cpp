#include "machines/TSelsinElement.h"

#include "framework/ElementModel.h"
#include "framework/TConnector.h"
#include "framework/TConsumer.h"
#include "framework/TProducer.h"
#include "framework/TScheme.h"
#include "machines/MachineLoad.h"
#include "machines/TInductionRotor.h"
#include "simulation/TSimulator.h"

namespace {

// The phases by the star law i = G·(u − E) + J, E 0; the excitation from A2 to A1.
template <class Base>
const TBranchTemplate SelsinBranches[] = {
    TBranchTemplate(0, &TSelsinElement<Base>::Connector_a, DynamicValue(&TSelsinElement<Base>::ConductanceA), 0.0,
                    DynamicValue(&TSelsinElement<Base>::CurrentA)),
    TBranchTemplate(0, &TSelsinElement<Base>::Connector_b, DynamicValue(&TSelsinElement<Base>::ConductanceB), 0.0,
                    DynamicValue(&TSelsinElement<Base>::CurrentB)),
    TBranchTemplate(0, &TSelsinElement<Base>::Connector_c, DynamicValue(&TSelsinElement<Base>::ConductanceC), 0.0,
                    DynamicValue(&TSelsinElement<Base>::CurrentC)),
    TBranchTemplate(&TSelsinElement<Base>::Connector_A2, &TSelsinElement<Base>::Connector_A1,
                    DynamicValue(&TSelsinElement<Base>::ExcitationConductanceValue), 0.0,
                    DynamicValue(&TSelsinElement<Base>::ExcitationCurrentValue)),
    TBranchTemplate(),
};

} // namespace

template <class Base>
TSelsinElement<Base>::TSelsinElement(TScheme& scheme, const char* caption) : Base(scheme), Caption(caption)
{
}

template <class Base>
const TBranchTemplate* TSelsinElement<Base>::GetBranches()
{
    return SelsinBranches<Base>;
}

template <class Base>
double TSelsinElement<Base>::StarPotential() const
{
    return this->Scheme.Simulator().GetNodePotential(this->NodeBase + 0);
}

template <class Base>
TSelsinWindings::TVector TSelsinElement<Base>::Voltages() const
{
    const double star = StarPotential();
    return {Connector_A2->GetPhi() - Connector_A1->GetPhi(), Connector_a->GetPhi() - star,
            Connector_b->GetPhi() - star, Connector_c->GetPhi() - star};
}

template <class Base>
TSelsinElement<Base>& TSelsinElement<Base>::Due()
{
    const double t = ModelTimeOf(*this);
    // The build's reads come at model time -1, before the run.
    if (StartPending && t >= 0.0) {
        StartPending = false;
        FormStart();
    }
    if (UpdateDue(t, UpdatedAt()))
        Step();
    return *this;
}

template class TSelsinElement<TConsumer>;
template class TSelsinElement<TProducer>;

std::string CheckSelsinWindings(TBaseElement& element, const char* caption)
{
    static const char* const resistances[] = {"Rc", "Rp", nullptr};
    static const char* const inductances[] = {"Lc", "Lp", nullptr};
    std::string reason = CheckWindingValues(element, caption, resistances, inductances);
    if (!reason.empty())
        return reason;
    if (!SelsinWindingsDefinite(ParamValue(element, "Lc"), ParamValue(element, "Lp"), ParamValue(element, "M")))
        return IndefiniteWindings(element, caption);
    return {};
}
