#include "circuit/TTransformerBase.h"

#include <cmath>
#include <utility>

#include "circuit/CircuitTexts.h"
#include "circuit/CircuitUnits.h"
#include "framework/TConnector.h"
#include "platform/Messages.h"

namespace {

const TBranchTemplate TransformerBranches[] = {
    TBranchTemplate(&TTransformerBase::in, &TTransformerBase::z1, DynamicValue(&TTransformerBase::Conductance1),
                    DynamicValue(&TTransformerBase::Emf1), 0.0),
    TBranchTemplate(&TTransformerBase::out, &TTransformerBase::z2, DynamicValue(&TTransformerBase::Conductance2),
                    DynamicValue(&TTransformerBase::Emf2), 0.0),
    TBranchTemplate(),
};

bool Free(const TConnector* a, const TConnector* b)
{
    return !a->IsConnected() && !b->IsConnected();
}

} // namespace

bool TTransformerBase::CalculateModel()
{
    if (ModelType != 0)
        return true;
    TWindingParams model;
    const std::string why = Derive(model);
    if (!why.empty()) {
        AppMessageBox(ElementRefusal(*this, Caption(), why), MB_ICONERROR);
        return false;
    }
    StoreModel(model);
    return true;
}

void TTransformerBase::PrepareSimulation()
{
    LastTime = 0.0;
    for (int w = 0; w < 2; ++w)
        WindingU[w] = WindingE[w] = 0.0;
    // A model type without equations conducts nothing (Start refuses it).
    const bool known = ModelType == 0;
    Core.Prepare(ModelWindings(), StepOf(*this), !known || Free(in, z1), !known || Free(out, z2));
    WindingG[0] = Core.G1;
    WindingG[1] = Core.G2;
}

const TBranchTemplate* TTransformerBase::GetBranches()
{
    return TransformerBranches;
}

std::string TTransformerBase::CheckBeforeRun()
{
    if (ModelType != 0)
        return UnknownModelType(*this, Caption());
    // When the calculation refused the reference rows, the model rows still hold another
    // transformer's values (the table's defaults when the scheme was read).
    if (AutoCalc) {
        TWindingParams derived;
        if (const std::string why = Derive(derived); !why.empty())
            return ElementRefusal(*this, Caption(), why);
    }
    const TWindingParams p = ModelWindings();
    for (const auto& [name, value] : {std::pair{"ktr", p.k}, std::pair{"Lm", p.Lm}})
        if (!(value > 0.0) || !std::isfinite(value))
            return ParameterFault(*this, Caption(), name, PositiveText);
    for (const auto& [name, value] : {std::pair{"r1", p.r1}, std::pair{"r2", p.r2}, std::pair{"rm", p.rm},
                                      std::pair{"Ls1", p.Ls1}, std::pair{"Ls2", p.Ls2}})
        if (!(value >= 0.0) || !std::isfinite(value))
            return ParameterFault(*this, Caption(), name, NotNegativeText);
    if (TWindingCore::Singular(p, StepOf(*this)))
        return ElementRefusal(*this, Caption(), SingularWindingsText);
    return {};
}

double TTransformerBase::Conductance1()
{
    return WindingG[0];
}

double TTransformerBase::Conductance2()
{
    return WindingG[1];
}

double TTransformerBase::WindingVoltage1() const
{
    return in->GetPhi() - z1->GetPhi();
}

double TTransformerBase::WindingVoltage2() const
{
    return out->GetPhi() - z2->GetPhi();
}

void TTransformerBase::Update()
{
    const double t = ModelTimeOf(*this);
    if (!(LastTime < t))
        return;
    WindingU[0] = WindingVoltage1();
    WindingU[1] = WindingVoltage2();
    Core.Advance(WindingU[0], WindingU[1]);
    LastTime = t;
}

double TTransformerBase::Emf1()
{
    if (ModelTimeOf(*this) < 0.0)
        return WindingE[0];
    Update();
    WindingE[0] = Core.Emf1(WindingVoltage2());
    return WindingE[0];
}

double TTransformerBase::Emf2()
{
    if (ModelTimeOf(*this) < 0.0)
        return WindingE[1];
    Update();
    WindingE[1] = Core.Emf2(WindingVoltage1());
    return WindingE[1];
}

void TTransformerBase::StoreModel(const TWindingParams& model)
{
    SetModelParam("ktr", model.k);
    SetModelParam("Lm", model.Lm);
    SetModelParam("r1", model.r1);
    SetModelParam("r2", model.r2);
}

std::string TTransformerBase::RatingFault(const char* name)
{
    const double value = ParamValue(*this, name);
    if (!std::isfinite(value))
        return ParameterReasonText(name, FiniteText);
    if (!(value > 0.0))
        return ParameterReasonText(name, PositiveText);
    return {};
}

void TTransformerBase::SetModelParam(const char* name, double value)
{
    if (TParameter* parameter = FindParam(name))
        parameter->Value = value;
}
