#pragma once
#include <array>
#include <cstddef>
#include <string>

#include "circuit/CircuitUnits.h"
#include "framework/Parameterdefs.h"
#include "machines/TSelsinWindings.h"
#include "simulation/TBranchTemplate.h"

class TConnector;
class TScheme;

// What every selsyn element shares, whichever side of the signals it stands on: the
// excitation winding from Connector_A2 to Connector_A1, the rotor phases from their terminals
// to the star point (internal node 0), their branches and the once-per-step update gate.
// Base is the element's signal base (TConsumer or TProducer).
template <class Base>
class TSelsinElement : public Base, public TSelsinWindings {
public:
    TSelsinElement(TScheme& scheme, const char* caption);

    const TBranchTemplate* GetBranches() override;
    bool CallbacksReadOnlyBranchNodes() const override { return true; }

    double ConductanceA() { return Due().PhaseConductance(0); }
    double ConductanceB() { return Due().PhaseConductance(1); }
    double ConductanceC() { return Due().PhaseConductance(2); }
    double CurrentA() { return Due().PhaseCurrent(0, Voltages()); }
    double CurrentB() { return Due().PhaseCurrent(1, Voltages()); }
    double CurrentC() { return Due().PhaseCurrent(2, Voltages()); }
    double ExcitationConductanceValue() { return Due().ExcitationConductance(); }
    double ExcitationCurrentValue() { return Due().ExcitationCurrent(Voltages()); }
    double StarPotential() const;
    // uA, ua, ub, uc at the present potentials.
    TVector Voltages() const;
    // Finishes the step just solved at the potentials as they stand and forms the next one.
    virtual void Step() = 0;

    TConnector* Connector_A1 = nullptr;
    TConnector* Connector_A2 = nullptr;
    TConnector* Connector_a = nullptr;
    TConnector* Connector_b = nullptr;
    TConnector* Connector_c = nullptr;

protected:
    // The model time of the last update.
    virtual double UpdatedAt() const = 0;
    // Forms the run's first step where it depends on more than the parameters; called at the
    // run's first read while StartPending.
    virtual void FormStart() {}
    // Runs the update when the model time has moved past the last one.
    TSelsinElement& Due();

    // Set by a kind's PrepareSimulation whose first step waits for the run's first read.
    bool StartPending = false;

    const char* Caption;
};

// The five winding parameters every selsyn has, in their order.
inline constexpr std::array<TParamDef, 5> SelsinWindingRows{{
    {"Сопротивление обмотки статора", "Rc", ResistanceUnits, 1.0, 0, 0},
    {"Индуктивность обмотки статора", "Lc", InductanceUnits, 0.002, 1, 0},
    {"Сопротивление обмоток ротора", "Rp", ResistanceUnits, 20.0, 0, 0},
    {"Индуктивность обмоток ротора", "Lp", InductanceUnits, 0.004, 1, 0},
    {"Макс. взаимная индукт.", "M", InductanceUnits, 0.0015, 1, 0},
}};

// A kind's reference rows: its own first rows, the winding rows, the end row.
template <std::size_t N>
constexpr std::array<TParamDef, N + 6> SelsinRefParams(const std::array<TParamDef, N>& first)
{
    std::array<TParamDef, N + 6> rows{};
    std::size_t k = 0;
    for (const TParamDef& row : first)
        rows[k++] = row;
    for (const TParamDef& row : SelsinWindingRows)
        rows[k++] = row;
    rows[k] = {nullptr, nullptr, nullptr, 0.0, 0, 0};
    return rows;
}

// Start checks of every selsyn's windings once its parameters are finite: resistances not
// negative, inductances above 0, M not negative, the winding matrix positive definite.
std::string CheckSelsinWindings(TBaseElement& element, const char* caption);
