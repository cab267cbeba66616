#pragma once
#include <array>
#include <cstddef>
#include <string>

#include "circuit/CircuitUnits.h"
#include "framework/Parameterdefs.h"

class TBaseElement;

// What every machine with a loaded rotor shares: the DC motors, the electro-mechanical block,
// the induction motors and the selsyn receiver.
//
// - Model-type names: DcMotorModelNames (seven, the linearly rising model at 5, the sum at 6)
//   and the six-model list of the other machines, MachineModelNames (the electro-mechanical
//   block) and RotorModelNames (the same, its sum text ending in one blank).
// - LoadParamDefs: the load rows Mc … Mu from each kind's unit texts and Mu caption, Wnom only
//   where the kind has it, followed by the kind's own model rows.
// - LoadTorqueOf: the load torque of every model under the kind's TLoadRules (which list, what
//   the constant model reads, where Wn comes from, whose angle the elastic term uses).
// - UpdateDue: the once-per-model-time gate of every update.
// - The output selector vv: the choice tables, the quantity of a row, the revolution
//   conversions and the DC motors' nominal speed.
// - WritesLoadRow: the saving rule (every load row whatever AutoCalc and model type).
// - Start checks: the load rows, the vv row, non-finite values, divisors that must not be 0.
// The DC armature companion shared by the four DC machines is in TDcArmature.h.

// --- model types

extern const char* const DcMotorModelNames[];
extern const char* const MachineModelNames[];
extern const char* const RotorModelNames[];

// --- load rows

// The unit tables and the Mu caption that a kind gives its load rows. Torque serves Mc, Mg,
// Ms and Mv; Frequency serves W and Wnom.
struct TLoadRowTexts {
    const TUnitGain* Torque;
    const TUnitGain* Frequency;
    const TUnitGain* Phase;
    const TUnitGain* Viscosity;
    const TUnitGain* Elasticity;
    const char* ElasticCaption;
    bool HasWnom;
};

// Unit tables of one row with factor 1 that most kinds use.
extern const TUnitGain TorqueUnits[];        // "Н м"
extern const TUnitGain RadianFrequencyUnits[]; // "рад/с"
extern const TUnitGain RadianUnits[];        // "рад"
extern const TUnitGain TwoBlankUnits[];      // "  "
extern const TUnitGain OneBlankUnits[];      // " "
extern const TUnitGain ElasticityUnits[];    // "Н м/рад"

inline constexpr const char* ShortElasticCaption = "Коэф. упругости";
inline constexpr const char* LongElasticCaption = "Коэффициент упругости";
inline constexpr int MaxLoadRows = 9;

// The load rows, then the kind's own rows, then end rows (one more where Wnom is missing).
template <std::size_t N = 0>
constexpr std::array<TParamDef, MaxLoadRows + N + 1> LoadParamDefs(const TLoadRowTexts& t,
                                                                     const std::array<TParamDef, N>& own = {})
{
    std::array<TParamDef, MaxLoadRows + N + 1> rows{};
    std::size_t k = 0;
    rows[k++] = {"Постоянный момент", "Mc", t.Torque, 0.0, 0, 1};
    rows[k++] = {"Амплитуда момента", "Mg", t.Torque, 0.0, 0, 2};
    rows[k++] = {"Угловая частота", "W", t.Frequency, 10.0, 0, 2};
    rows[k++] = {"Начальная фаза", "Rad", t.Phase, 1.07, 0, 2};
    rows[k++] = {"Амплитуда момента", "Ms", t.Torque, 0.0, 0, 4};
    if (t.HasWnom)
        rows[k++] = {"Ном. угловая скорость (НУС)", "Wnom", t.Frequency, 270.0, 0, 8};
    rows[k++] = {"Момент при НУС", "Mv", t.Torque, 0.0, 0, 8};
    rows[k++] = {"Логариф. коэф. вязкости", "LLL", t.Viscosity, 1.0, 0, 8};
    rows[k++] = {t.ElasticCaption, "Mu", t.Elasticity, 0.0, 0, 16};
    for (const TParamDef& row : own)
        rows[k++] = row;
    for (; k < rows.size(); ++k)
        rows[k] = {nullptr, nullptr, nullptr, 0.0, 0, 0};
    return rows;
}

// --- load torque

// How a kind's load torque differs from the others'.
struct TLoadRules {
    // Seven models with the linearly rising one at 5 and the sum (plus t) at 6; else six,
    // the sum at 5.
    bool DcList;
    // The constant model reads Mc at every update; else it keeps the torque PrepareSimulation stored.
    bool RereadsConstant;
    // The elastic and sum models first advance the given angle by ω′·dt (an integral of the
    // speed); else the angle is the rotor's, kept by the machine's own update.
    bool IntegratesAngle;
    // Wn is the parameter Wnom; else the nominal speed the caller passes.
    bool ReadsWnom;
};

inline constexpr TLoadRules DcMotorLoad{true, true, true, false};
inline constexpr TLoadRules MechanicalLoad{false, false, true, true};
inline constexpr TLoadRules RotorAngleLoad{false, false, false, true};

struct TLoadPoint {
    double SpeedPrev;    // ω′, the speed of the update before
    double Time;         // t, the model time of this update
    double Dt;           // t minus the time of the update before
    double NominalSpeed; // Wn when the kind has no Wnom
};

// The load torque of the element's model type; stored is the torque of the update before
// (a model type outside the list keeps it). Parameters are read by name.
double LoadTorqueOf(TBaseElement& element, const TLoadRules& rules, double stored, const TLoadPoint& point,
                    double& angle);

// The viscous term Mv·sign(ω′)·|ω′/Wn|^LLL: odd in the speed, so it brakes either way.
double ViscousTorque(double mv, double speed, double wn, double lll);

// --- the update gate

// An update runs once per model-time value, at the first read after the time has moved past
// the last update; the start (0) and the equation dump (-1) run none.
inline bool UpdateDue(double modelTime, double lastTime)
{
    return modelTime > lastTime;
}

// --- the output selector vv

// TMotor's six choices, which the induction machines and the selsyn receiver begin with.
inline constexpr const char* MotorOutputTexts[6] = {"w,рад/с ",      "n,об/мин",    "n,об/с",
                                                    "М вращ.,H м  ", "M сопр.,Н м", "М дин.,Н м"};

// A choice table: TMotor's six rows, then the kind's own (the rotor currents, the angle).
template <std::size_t N>
constexpr std::array<TUnitGain, 6 + N + 1> MotorOutputChoicesWith(const std::array<const char*, N>& more)
{
    std::array<TUnitGain, 6 + N + 1> rows{};
    std::size_t k = 0;
    for (const char* text : MotorOutputTexts)
        rows[k++] = {text, 0.0};
    for (const char* text : more)
        rows[k++] = {text, 0.0};
    rows[k] = {nullptr, 0.0};
    return rows;
}

extern const TUnitGain MotorOutputChoices[];      // TMotor, the first six rows of the induction machines
extern const TUnitGain VarMotorOutputChoices[];   // TVarMotor, TNVarMotor
extern const TUnitGain MechanicalOutputChoices[]; // TMechanical's tachogenerator

enum TOutputQuantity { oqSpeed, oqRevolutionsPerMinute, oqRevolutionsPerSecond, oqMotorTorque, oqLoadTorque,
                       oqDynamicTorque };

// The quantities of the rows of MotorOutputChoices and VarMotorOutputChoices.
extern const TOutputQuantity MotorOutputRows[6];
extern const TOutputQuantity VarMotorOutputRows[6];

struct TMachineQuantities {
    double Omega;
    double MotorTorque;
    double LoadTorque;
    double DynamicTorque;
};

double QuantityOf(TOutputQuantity quantity, const TMachineQuantities& q);

// The row of vv the element has chosen (its Gain); -1 without vv.
int OutputRow(TBaseElement& element);

// ω·60·(1/6.28318) and ω·(1/6.28318): the speed rows divide by 6.28318, not by 2π.
double RevolutionsPerMinute(double omega);
double RevolutionsPerSecond(double omega);
// Nn·(1/60)·6.28 in rad/s: the DC motors' nominal speed takes 6.28 for 2π.
double NominalSpeedOf(double nn);

// --- saving

// Whether row i is a load row: a machine writes every load row whatever AutoCalc and the model
// type, since the sum model uses values that its page does not show.
bool WritesLoadRow(const TBaseElement& element, int i);

// --- Start checks (empty: the run may start; else why not, naming element and parameter);
// those of single values, finite and non-zero parameters are the circuit's (CircuitUnits.h).

// A model type of the kind's list, and Wn not 0 under the models that divide by it (kinds
// with Wnom).
std::string CheckLoadBeforeRun(TBaseElement& element, const char* caption, const TLoadRules& rules);
// Jd above zero: a rotor without inertia divides by zero, and one with negative inertia
// runs away from its torque.
std::string CheckInertia(TBaseElement& element, const char* caption);
// The vv row one of the choiceCount rows.
std::string CheckOutputRow(TBaseElement& element, const char* caption, int choiceCount);
// An inductance and a resistance of one winding not both 0.
std::string CheckWinding(TBaseElement& element, const char* caption, const char* l, const char* r);
