#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "LadderScheme.h"
#include "LiteralSimulator.h"
#include "NetBuilder.h"
#include "SimFixtures.h"
#include "TTempFolder.h"
#include "circuit/TControlledCurrent.h"
#include "circuit/TControlledVoltage.h"
#include "circuit/TVoltageSin.h"
#include "circuit/TVoltageSummator.h"
#include "circuit/Tain.h"
#include "circuit/Tamplifier.h"
#include "circuit/Tamper.h"
#include "circuit/Tbattery.h"
#include "circuit/Tcapacitor.h"
#include "circuit/Tdiode.h"
#include "circuit/Tinductance.h"
#include "circuit/Tresistor.h"
#include "circuit/Tswitch.h"
#include "circuit/Tthyristor.h"
#include "circuit/Ttvf.h"
#include "circuit/Tvoltagesource.h"
#include "blocks/Tgisteresis.h"
#include "machines/TAtd.h"
#include "machines/TAtdpet.h"
#include "machines/TIadd.h"
#include "machines/TSelsinDat.h"
#include "machines/Tmechanical.h"
#include "machines/Tmotor.h"
#include "machines/Tnvarmotor.h"
#include "machines/Tvarmotor.h"
#include "SchemeBuilder.h"
#include "framework/TConnector.h"
#include "framework/TElectricLine.h"
#include "framework/TScheme.h"
#include "platform/RecordingMessages.h"
#include "simulation/TSimulator.h"

namespace {

template <class T>
T* At(TScheme& scheme, const TElementKind& kind, int slot)
{
    return Make<T>(scheme, kind, 150 * slot, 100 * (slot % 3));
}

void Divider(TScheme& s)
{
    auto* source = At<TFixedBranch>(s, FixedBranchKind, 0);
    auto* load = At<TFixedBranch>(s, FixedBranchKind, 1);
    source->Set(1.0, 10.0, 0.0);
    load->Set(1.0 / 9.0, 0.0, 0.0);
    JoinNet({source->Connector2, load->Connector1});
    JoinNet({source->Connector1, load->Connector2});
}

void RC(TScheme& s)
{
    auto* source = At<TVoltageSource>(s, VoltageSourceKind, 0);
    auto* r = At<TResistor>(s, ResistorKind, 1);
    auto* c = At<TCapacitor>(s, CapacitorKind, 2);
    JoinNet({source->Plus, r->Connector1});
    JoinNet({r->Connector2, c->Connector1});
    JoinNet({c->Connector2, source->Minus});
}

void RL(TScheme& s)
{
    auto* source = At<TVoltageSource>(s, VoltageSourceKind, 0);
    auto* r = At<TResistor>(s, ResistorKind, 1);
    r->FindParam("R")->Value = 100.0;
    auto* l = At<TInductance>(s, InductanceKind, 2);
    JoinNet({source->Plus, r->Connector1});
    JoinNet({r->Connector2, l->Connector1});
    JoinNet({l->Connector2, source->Minus});
}

// Internal nodes: the battery's is the reference, the fixture source's comes before it.
void SourcesWithInternalResistance(TScheme& s)
{
    auto* battery = At<TBattery>(s, BatteryKind, 0);
    auto* inner = At<TInternalSource>(s, InternalSourceKind, 1);
    auto* load = At<TResistor>(s, ResistorKind, 2);
    load->FindParam("R")->Value = 9.0;
    JoinNet({battery->Plus, inner->Plus, load->Connector1});
    JoinNet({battery->Minus, inner->Minus, load->Connector2});
}

void Ladder(TScheme& s) { BuildLadder(s, 5); }

// A bridge of comparable conductances, chosen so that summing a node's branches in another
// order changes the last bit (checked with Python floats).
void Bridge(TScheme& s)
{
    auto* source = At<TVoltageSource>(s, VoltageSourceKind, 0);
    const double ohms[] = {1000.0, 2200.0, 1100.0, 6800.0, 1200.0, 3900.0};
    TResistor* r[6];
    for (int k = 0; k < 6; ++k) {
        r[k] = At<TResistor>(s, ResistorKind, 1 + k);
        r[k]->FindParam("R")->Value = ohms[k];
    }
    auto* c1 = At<TCapacitor>(s, CapacitorKind, 7);
    auto* c2 = At<TCapacitor>(s, CapacitorKind, 8);
    c1->FindParam("C")->Value = 8.2e-9;
    c2->FindParam("C")->Value = 3.3e-9;
    JoinNet({source->Plus, r[0]->Connector1, r[1]->Connector1});
    JoinNet({r[0]->Connector2, r[2]->Connector1, r[4]->Connector1, c1->Connector1});
    JoinNet({r[1]->Connector2, r[3]->Connector1, r[4]->Connector2, c2->Connector1});
    JoinNet({source->Minus, r[2]->Connector2, r[3]->Connector2, r[5]->Connector1, r[5]->Connector2, c1->Connector2,
             c2->Connector2});
}

// An exponential junction behind a resistor: several Newton iterations per step.
void Junction(TScheme& s)
{
    auto* source = At<TVoltageSource>(s, VoltageSourceKind, 0);
    source->FindParam("E")->Value = 1.0;
    auto* r = At<TResistor>(s, ResistorKind, 1);
    auto* d = At<TExponentialBranch>(s, ExponentialBranchKind, 2);
    auto* c = At<TCapacitor>(s, CapacitorKind, 3);
    JoinNet({source->Plus, r->Connector1});
    JoinNet({r->Connector2, d->Connector1, c->Connector1});
    JoinNet({d->Connector2, c->Connector2, source->Minus});
}

// Parts of the circuit that share no branch: the junction circuit floats on its own, a net
// without terminals lies between, and a divider holds the highest net.
void Islands(TScheme& s)
{
    Junction(s);
    std::vector<TElectricLine*> stray;
    TElectricLine::CreateChain(s, {40, 2000}, {140, 2000}, &stray);
    auto* source = At<TFixedBranch>(s, FixedBranchKind, 4);
    auto* load = At<TFixedBranch>(s, FixedBranchKind, 5);
    source->Set(1.0, 10.0, 0.0);
    load->Set(1.0 / 9.0, 0.0, 0.0);
    JoinNet({source->Connector2, load->Connector1});
    JoinNet({source->Connector1, load->Connector2});
}

// Kinds that keep a state between their callbacks, across their thresholds within the run: a
// switch and a thyristor, each behind a resistor on a 10 V source, both gated by a 5 V sine
// of 3.2 kHz that crosses their thresholds twice.
void SwitchAndThyristor(TScheme& s)
{
    auto* source = At<TVoltageSource>(s, VoltageSourceKind, 0);
    source->FindParam("E")->Value = 10.0;
    auto* gate = At<TVoltageSin>(s, VoltageSinKind, 1);
    gate->FindParam("E")->Value = 5.0;
    gate->FindParam("w")->Value = 20000.0;
    auto* r1 = At<TResistor>(s, ResistorKind, 2);
    r1->FindParam("R")->Value = 10.0;
    auto* r2 = At<TResistor>(s, ResistorKind, 3);
    r2->FindParam("R")->Value = 10.0;
    auto* key = At<TSwitch>(s, SwitchKind, 4);
    auto* thyristor = At<TThyristor>(s, ThyristorKind, 5);
    JoinNet({source->Plus, r1->Connector1, r2->Connector1});
    ConnectTerminals(r1->Connector2, key->Anode);
    ConnectTerminals(r2->Connector2, thyristor->Anode);
    JoinNet({gate->Plus, key->Control, thyristor->Control});
    JoinNet({source->Minus, gate->Minus, key->Cathode, thyristor->Cathode});
}

// Blocks and circuit together: a ramp and a sensed voltage summed, integrated by a block
// whose matrices hold callbacks, fed back into the circuit by controlled sources.
void SignalsAndCircuitWith(TScheme& s, bool bound)
{
    auto* ramp = At<TRampProducer>(s, RampProducerKind, 0);
    ramp->b = 2000.0;
    auto* sum = At<TGainBlock>(s, TwoInputGainKind, 1);
    sum->k = 0.5;
    auto* block = At<TStateBlock>(s, StateBlockKind, 2);
    block->Order = 2;
    block->a = {-100.0, 10.0, 0.0, -50.0};
    block->b = {100.0, 50.0};
    block->c = {1.0, 0.5};
    block->d = {0.25};
    block->x0 = {0.1, 0.0};
    block->Bound = bound;
    auto* lag = At<TStateBlock>(s, StateBlockKind, 3);
    lag->a = {-1000.0};
    lag->b = {1000.0};
    lag->d = {0.5};
    auto* sensor = At<TVoltageSummator>(s, VoltageSummatorKind, 4);
    auto* emf = At<TControlledVoltage>(s, ControlledVoltageKind, 5);
    auto* current = At<TControlledCurrent>(s, ControlledCurrentKind, 6);
    auto* r = At<TResistor>(s, ResistorKind, 7);
    auto* c = At<TCapacitor>(s, CapacitorKind, 8);
    auto* emf2 = At<TControlledVoltage>(s, ControlledVoltageKind, 9);
    auto* r2 = At<TResistor>(s, ResistorKind, 10);
    auto* probe1 = At<TProbe>(s, ProbeKind, 11);
    auto* probe2 = At<TProbe>(s, ProbeKind, 12);
    auto* probe3 = At<TProbe>(s, ProbeKind, 13);
    LinkPins(ramp->Output, sum->InfoInputs[0]);
    LinkPins(sensor->InfoOutput1, sum->InfoInputs[1]);
    LinkPins(sum->Output, block->Input);
    LinkPins(block->Output, emf->Input);
    LinkPins(ramp->Output, lag->Input);
    LinkPins(lag->Output, current->Input);
    LinkPins(sensor->InfoOutput1, emf2->Input);
    LinkPins(block->Output, probe1->Input);
    LinkPins(sensor->InfoOutput1, probe2->Input);
    LinkPins(sum->Output, probe3->Input);
    JoinNet({emf->Plus, r->Connector1});
    JoinNet({r->Connector2, c->Connector1, sensor->Plus, current->Plus});
    JoinNet({emf2->Plus, r2->Connector1});
    JoinNet({emf->Minus, c->Connector2, sensor->Minus, current->Minus, emf2->Minus, r2->Connector2});
}

void SignalsAndCircuit(TScheme& s) { SignalsAndCircuitWith(s, true); }
// The block's matrices without callbacks, so that Jacobian columns need not be whole.
void SignalsAndCircuitFree(TScheme& s) { SignalsAndCircuitWith(s, false); }

// The divider with a branch whose ends share the top net, and a shorting branch of
// infinite conductance across it when asked.
void DividerWithExtra(TScheme& s, double g, double e, double j, bool across)
{
    auto* source = At<TFixedBranch>(s, FixedBranchKind, 0);
    auto* load = At<TFixedBranch>(s, FixedBranchKind, 1);
    auto* extra = At<TFixedBranch>(s, FixedBranchKind, 2);
    source->Set(1.0, 10.0, 0.0);
    load->Set(1.0 / 9.0, 0.0, 0.0);
    extra->Set(g, e, j);
    if (across) {
        JoinNet({source->Connector2, load->Connector1, extra->Connector1});
        JoinNet({source->Connector1, load->Connector2, extra->Connector2});
    } else {
        JoinNet({source->Connector2, load->Connector1, extra->Connector1, extra->Connector2});
        JoinNet({source->Connector1, load->Connector2});
    }
}

void BothEndsOnOneNet(TScheme& s) { DividerWithExtra(s, 0.5, 3.0, 1.0, false); }

void InfiniteConductance(TScheme& s)
{
    DividerWithExtra(s, std::numeric_limits<double>::infinity(), 0.0, 0.0, true);
    auto* ramp = At<TRampProducer>(s, RampProducerKind, 3);
    auto* probe = At<TProbe>(s, ProbeKind, 4);
    LinkPins(ramp->Output, probe->Input);
}

// A ramp reaching the circuit through a consumer that reads its input inside the step.
void InputFollower(TScheme& s)
{
    auto* ramp = At<TRampProducer>(s, RampProducerKind, 0);
    auto* follower = At<TInputFollower>(s, InputFollowerKind, 1);
    auto* load = At<TFixedBranch>(s, FixedBranchKind, 2);
    load->Set(0.5, 0.0, 0.0);
    LinkPins(ramp->Output, follower->Input);
    JoinNet({follower->Connector1, load->Connector1});
    JoinNet({follower->Connector2, load->Connector2});
}

// The kinds whose callbacks hold their value within a model time, so that Jacobian columns
// leave their reads out: a sine through an amplifier into an RC load, and a battery feeding
// both converters, whose outputs switch within the run.
void HeldSources(TScheme& s)
{
    auto* sine = At<TVoltageSin>(s, VoltageSinKind, 0);
    sine->FindParam("E")->Value = 10.0;
    sine->FindParam("w")->Value = 20000.0;
    auto* r = At<TResistor>(s, ResistorKind, 1);
    auto* amplifier = At<TAmplifier>(s, AmplifierKind, 2);
    amplifier->FindParam("K")->Value = -3.0;
    amplifier->CalculateModel();
    auto* rOut = At<TResistor>(s, ResistorKind, 3);
    auto* c = At<TCapacitor>(s, CapacitorKind, 4);
    c->FindParam("C")->Value = 1e-7;
    auto* battery = At<TBattery>(s, BatteryKind, 5);
    auto* tvf = At<TTvf>(s, TvfKind, 6);
    tvf->FindParam("k")->Value = 1000.0;
    tvf->FindParam("A1")->Value = 5.0;
    tvf->ModelType = 1;
    auto* ain = At<TAin>(s, AinKind, 7);
    ain->FindParam("k")->Value = 1000.0;
    std::vector<TConnector*> ground{sine->Minus, amplifier->GndIn, amplifier->GndOut, c->Connector2, battery->Minus,
                                    tvf->U2};
    TConnector* const plain[] = {tvf->Connector1, tvf->Connector2, tvf->Connector3,
                                 tvf->Connector4, tvf->Connector5, tvf->Connector6};
    TConnector* const underscored[] = {tvf->Connector1_, tvf->Connector2_, tvf->Connector3_,
                                       tvf->Connector4_, tvf->Connector5_, tvf->Connector6_};
    for (int p = 0; p < 6; ++p) {
        auto* load = At<TResistor>(s, ResistorKind, 8 + p);
        JoinNet({plain[p], load->Connector1});
        ground.push_back(load->Connector2);
        ground.push_back(underscored[p]);
    }
    int slot = 14;
    for (TConnector* phase : {ain->Connector_A, ain->Connector_B, ain->Connector_C}) {
        auto* load = At<TResistor>(s, ResistorKind, slot++);
        load->FindParam("R")->Value = 100.0;
        JoinNet({phase, load->Connector1});
        ground.push_back(load->Connector2);
    }
    JoinNet({sine->Plus, r->Connector1});
    JoinNet({r->Connector2, amplifier->Uin});
    JoinNet({amplifier->Uout, rOut->Connector1});
    JoinNet({rOut->Connector2, c->Connector1});
    JoinNet({battery->Plus, tvf->U1, ain->U1});
    ground.push_back(ain->U2);
    JoinNet(ground);
}

// Every direct-current machine on one source: armatures across it, the field windings too,
// the tachometer into a resistor, the motor's speed recorded.
void DcMachines(TScheme& s)
{
    auto* source = At<TVoltageSource>(s, VoltageSourceKind, 0);
    source->FindParam("E")->Value = 110.0;
    auto* motor = At<TMotor>(s, MotorKind, 1);
    auto* shunt = At<TVarMotor>(s, VarMotorKind, 2);
    auto* saturating = At<TNVarMotor>(s, NVarMotorKind, 3);
    auto* mechanical = At<TMechanical>(s, MechanicalKind, 4);
    auto* tachoLoad = At<TResistor>(s, ResistorKind, 5);
    auto* probe = At<TProbe>(s, ProbeKind, 6);
    for (TBaseElement* e : s.Elements)
        e->CalculateModel();
    LinkPins(motor->Output, probe->Input);
    JoinNet({source->Plus, motor->Connector1, shunt->Connector1, shunt->Connector3, saturating->Connector1,
             saturating->Connector3, mechanical->Connector1});
    JoinNet({source->Minus, motor->Connector2, shunt->Connector2, shunt->Connector4, saturating->Connector2,
             saturating->Connector4, mechanical->Connector2, tachoLoad->Connector2, mechanical->Connector4});
    JoinNet({mechanical->Connector3, tachoLoad->Connector1});
}

// Both three-phase motors, the two-phase one and the selsyn transmitter on three sine sources
// with a common neutral: the wound rotor through resistors to a star, the transmitter's
// phases through resistors, its angle from a ramp.
void InductionMachines(TScheme& s)
{
    TConnector* lines[3] = {};
    std::vector<TConnector*> neutral;
    for (int k = 0; k < 3; ++k) {
        auto* sine = At<TVoltageSin>(s, VoltageSinKind, k);
        sine->FindParam("E")->Value = 311.0;
        sine->FindParam("phi")->Value = 2.0 * std::numbers::pi / 3.0 * (k == 0 ? 0.0 : k == 1 ? -1.0 : 1.0);
        lines[k] = sine->Plus;
        neutral.push_back(sine->Minus);
    }
    auto* cage = At<TAtd>(s, AtdKind, 3);
    auto* wound = At<TAtdpet>(s, AtdpetKind, 4);
    auto* servo = At<TIadd>(s, IaddKind, 5);
    auto* selsyn = At<TSelsinDat>(s, SelsinDatKind, 6);
    auto* angle = At<TRampProducer>(s, RampProducerKind, 7);
    angle->b = 1000.0;
    auto* probe = At<TProbe>(s, ProbeKind, 8);
    for (TBaseElement* e : s.Elements)
        e->CalculateModel();
    LinkPins(angle->Output, selsyn->Input);
    LinkPins(cage->Output, probe->Input);
    std::vector<TConnector*> rotorStar, selsynLoads;
    int slot = 9;
    for (TConnector* rotor : {wound->Connector_rA, wound->Connector_rB, wound->Connector_rC}) {
        auto* r = At<TResistor>(s, ResistorKind, slot++);
        r->FindParam("R")->Value = 20.0;
        JoinNet({rotor, r->Connector1});
        rotorStar.push_back(r->Connector2);
    }
    for (TConnector* phase : {selsyn->Connector_a, selsyn->Connector_b, selsyn->Connector_c}) {
        auto* r = At<TResistor>(s, ResistorKind, slot++);
        r->FindParam("R")->Value = 100.0;
        JoinNet({phase, r->Connector1});
        selsynLoads.push_back(r->Connector2);
    }
    JoinNet(rotorStar);
    JoinNet(selsynLoads);
    JoinNet({lines[0], cage->Connector_A, wound->Connector_A, servo->Connector2, selsyn->Connector_A2});
    JoinNet({lines[1], cage->Connector_B, wound->Connector_B, servo->Connector4});
    JoinNet({lines[2], cage->Connector_C, wound->Connector_C});
    neutral.insert(neutral.end(), {servo->Connector1, servo->Connector3, selsyn->Connector_A1});
    JoinNet(neutral);
}

// A relay with hysteresis regulating the current it drives through a switch into an inductor:
// its turns have the step solved again with the new level.
void RelayRegulator(TScheme& s)
{
    auto* supply = At<TVoltageSource>(s, VoltageSourceKind, 0);
    supply->FindParam("E")->Value = 24.0;
    auto* key = At<TSwitch>(s, SwitchKind, 1);
    auto* gate = At<TControlledVoltage>(s, ControlledVoltageKind, 2);
    auto* sensor = At<TAmper>(s, AmperKind, 3);
    auto* r = At<TResistor>(s, ResistorKind, 4);
    r->FindParam("R")->Value = 10.0;
    auto* l = At<TInductance>(s, InductanceKind, 5);
    l->FindParam("L")->Value = 0.01;
    auto* freewheel = At<TDiode>(s, DiodeKind, 6);
    auto* relay = At<TGisteresis>(s, GisteresisKind, 7);
    relay->FindParam("H_x")->Value = 1.05;
    relay->FindParam("L_x")->Value = 0.95;
    relay->FindParam("H_y")->Value = 0.0;
    relay->FindParam("L_y")->Value = 5.0;
    auto* probe = At<TProbe>(s, ProbeKind, 8);
    LinkPins(sensor->Output, relay->Input);
    LinkPins(relay->Output, gate->Input);
    LinkPins(relay->Output, probe->Input);
    ConnectTerminals(supply->Plus, key->Anode);
    ConnectTerminals(gate->Plus, key->Control);
    JoinNet({key->Cathode, gate->Minus, sensor->Connector1, freewheel->Cathode});
    ConnectTerminals(sensor->Connector2, r->Connector1);
    ConnectTerminals(r->Connector2, l->Connector1);
    JoinNet({l->Connector2, freewheel->Anode, supply->Minus});
}

struct TOracleCase {
    const char* Name;
    void (*Build)(TScheme&);
    double T, h, GS;
};
// Test names show the case, not its bytes.
void PrintTo(const TOracleCase& c, std::ostream* os) { *os << c.Name; }

const TOracleCase OracleCases[] = {
    {"Divider", &Divider, 2e-4, 1e-5, 1e-5},
    {"RC", &RC, 5e-4, 1e-5, 2e-5},
    {"RL", &RL, 5e-4, 1e-5, 2e-5},
    {"SourcesWithInternalResistance", &SourcesWithInternalResistance, 3e-4, 1e-5, 1e-5},
    {"Ladder", &Ladder, 3e-4, 1e-5, 1e-5},
    {"Bridge", &Bridge, 3e-4, 1e-5, 1e-5},
    {"Junction", &Junction, 2e-4, 1e-5, 1e-5},
    {"Islands", &Islands, 2e-4, 1e-5, 1e-5},
    {"SwitchAndThyristor", &SwitchAndThyristor, 4e-4, 1e-5, 1e-5},
    {"SignalsAndCircuit", &SignalsAndCircuit, 3e-4, 1e-5, 1e-5},
    {"SignalsAndCircuitFree", &SignalsAndCircuitFree, 3e-4, 1e-5, 1e-5},
    {"BothEndsOnOneNet", &BothEndsOnOneNet, 1e-4, 1e-5, 1e-5},
    {"InputFollower", &InputFollower, 2e-4, 1e-5, 3e-5},
    {"HeldSources", &HeldSources, 4e-4, 1e-5, 1e-5},
    {"DcMachines", &DcMachines, 4e-4, 1e-5, 1e-5},
    {"InductionMachines", &InductionMachines, 4e-4, 1e-5, 1e-5},
    {"RelayRegulator", &RelayRegulator, 8e-4, 1e-6, 1e-5},
};

struct TOutcome {
    bool Completed = false;
    std::string Table, Graph, Failure;
    TRunStatistics Statistics;
};

// Chosen: the engine takes its form by itself (a small scheme tries both in turn first).
enum class TPath { Literal, Dense, Fast, Chosen };

TOutcome RunOnce(const TOracleCase& c, TPath path)
{
    TRecordingMessageService messages;
    TScopedMessageService scope(messages);
    TTempFolder dir{TTempFolder::Current};
    TScheme scheme;
    TSimulator& s = scheme.Simulator();
    TFakeViewer viewer;
    s.Viewer = &viewer;
    s.KeepPoints = true;
    s.T = c.T;
    s.h = c.h;
    s.GS = c.GS;
    s.DenseEngine = path == TPath::Dense;
    s.FastEngine = path == TPath::Fast;
    c.Build(scheme);
    for (TBaseElement* e : scheme.Elements)
        e->PrepareSimulation();
    s.BuildEquations();
    TOutcome outcome;
    outcome.Completed = path == TPath::Literal ? LiteralSimulate(s) : s.Simulate();
    outcome.Failure = s.LastFailure;
    outcome.Table = ReadWhole("graf.dat");
    outcome.Graph = ReadWhole("graf.grp");
    outcome.Statistics = s.Statistics();
    // Every potential to the last bit, beyond what the table's four decimals show.
    for (int i = 0; i < s.Points().Count(); ++i) {
        const TEquationCounts& n = s.Counts();
        const double* v = s.Points().Values(i);
        for (int k = 0; k < n.nd + n.ns + n.nn + n.nc; ++k) {
            outcome.Table += ' ';
            outcome.Table += std::to_string(std::bit_cast<std::uint64_t>(v[k]));
        }
    }
    return outcome;
}

// The same end, files, potentials and work, step for step.
void ExpectSameRun(const TOutcome& a, const TOutcome& b)
{
    EXPECT_EQ(a.Completed, b.Completed);
    EXPECT_EQ(a.Failure, b.Failure);
    EXPECT_EQ(a.Table, b.Table);
    EXPECT_EQ(a.Graph, b.Graph);
    EXPECT_EQ(a.Statistics.Steps, b.Statistics.Steps);
    EXPECT_EQ(a.Statistics.NewtonIterations, b.Statistics.NewtonIterations);
    EXPECT_EQ(a.Statistics.Jacobians, b.Statistics.Jacobians);
    EXPECT_EQ(a.Statistics.Residuals, b.Statistics.Residuals);
}

class OracleTest : public ::testing::TestWithParam<TOracleCase> {};

TEST_P(OracleTest, EngineGivesTheBytesOfTheLiteralAlgorithm)
{
    const TOutcome engine = RunOnce(GetParam(), TPath::Fast);
    EXPECT_TRUE(engine.Completed);
    EXPECT_GT(engine.Graph.size(), 12u);
    ExpectSameRun(engine, RunOnce(GetParam(), TPath::Literal));
}

TEST_P(OracleTest, FastPathGivesTheBytesOfTheDensePath)
{
    ExpectSameRun(RunOnce(GetParam(), TPath::Fast), RunOnce(GetParam(), TPath::Dense));
}

// Going from one form to the other within a run leaves nothing behind that the next
// Jacobian would see.
TEST_P(OracleTest, TheFormTakenByItselfGivesTheBytesOfTheDensePath)
{
    ExpectSameRun(RunOnce(GetParam(), TPath::Chosen), RunOnce(GetParam(), TPath::Dense));
}

INSTANTIATE_TEST_SUITE_P(Schemes, OracleTest, ::testing::ValuesIn(OracleCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A ladder of RC sections whose nets also take the terminals that extra(k) returns for the
// net after section k (k = -1: the source's net, k = sections: ground).
template <class Extra>
void Sections(TScheme& s, int sections, Extra extra)
{
    auto* source = At<TVoltageSource>(s, VoltageSourceKind, 0);
    source->FindParam("E")->Value = 1.0;
    std::vector<TResistor*> r;
    std::vector<TCapacitor*> c;
    for (int k = 0; k < sections; ++k) {
        r.push_back(At<TResistor>(s, ResistorKind, 1 + 2 * k));
        r.back()->FindParam("R")->Value = 1000.0 * (1.0 + k / 10.0);
        c.push_back(At<TCapacitor>(s, CapacitorKind, 2 + 2 * k));
        c.back()->FindParam("C")->Value = 1e-7 * (1.0 + k / 20.0);
    }
    auto net = [&](std::vector<TConnector*> terminals, int k) {
        for (TConnector* t : extra(k))
            terminals.push_back(t);
        JoinNet(terminals);
    };
    net({source->Plus, r[0]->Connector1}, -1);
    for (std::size_t k = 0; k < r.size(); ++k) {
        std::vector<TConnector*> terminals{r[k]->Connector2, c[k]->Connector1};
        if (k + 1 < r.size())
            terminals.push_back(r[k + 1]->Connector1);
        net(terminals, static_cast<int>(k));
    }
    std::vector<TConnector*> ground{source->Minus};
    for (TCapacitor* cap : c)
        ground.push_back(cap->Connector2);
    net(ground, sections);
}

// The ladder with a loop through the signals: a sensor on the last section, summed with a
// ramp by a gain, drives a controlled current into the middle section and, through a lag, a
// controlled EMF behind a resistor into the first quarter; an exponential junction pulls
// the third quarter to ground.
void MixedLadder(TScheme& s, int sections)
{
    const int slot = 2 * sections + 1;
    auto* sensor = At<TVoltageSummator>(s, VoltageSummatorKind, slot);
    auto* sum = At<TGainBlock>(s, TwoInputGainKind, slot + 1);
    sum->k = -0.5;
    auto* ramp = At<TRampProducer>(s, RampProducerKind, slot + 2);
    ramp->b = 500.0;
    auto* current = At<TControlledCurrent>(s, ControlledCurrentKind, slot + 3);
    auto* lag = At<TStateBlock>(s, StateBlockKind, slot + 4);
    lag->a = {-2000.0};
    lag->b = {2000.0};
    lag->d = {0.25};
    auto* emf = At<TControlledVoltage>(s, ControlledVoltageKind, slot + 5);
    auto* feed = At<TResistor>(s, ResistorKind, slot + 6);
    auto* junction = At<TExponentialBranch>(s, ExponentialBranchKind, slot + 7);
    auto* probe1 = At<TProbe>(s, ProbeKind, slot + 8);
    auto* probe2 = At<TProbe>(s, ProbeKind, slot + 9);
    LinkPins(sensor->InfoOutput1, sum->InfoInputs[0]);
    LinkPins(ramp->Output, sum->InfoInputs[1]);
    LinkPins(sum->Output, current->Input);
    LinkPins(sum->Output, lag->Input);
    LinkPins(lag->Output, emf->Input);
    LinkPins(sensor->InfoOutput1, probe1->Input);
    LinkPins(lag->Output, probe2->Input);
    JoinNet({emf->Plus, feed->Connector1});
    Sections(s, sections, [&](int k) -> std::vector<TConnector*> {
        if (k == sections)
            return {sensor->Minus, current->Minus, emf->Minus, junction->Connector2};
        if (k == sections - 1)
            return {sensor->Plus};
        if (k == sections / 2)
            return {current->Plus};
        if (k == sections / 4)
            return {feed->Connector2};
        if (k == 3 * sections / 4)
            return {junction->Connector1};
        return {};
    });
}

void MixedLadder40(TScheme& s) { MixedLadder(s, 40); }
void MixedLadder80(TScheme& s) { MixedLadder(s, 80); }
void MixedLadder160(TScheme& s) { MixedLadder(s, 160); }

// A node joined to all the others and numbered first: the profile spans the whole matrix.
void Hub(TScheme& s) { BuildHub(s, 40); }

const TOracleCase LargeCases[] = {
    {"MixedLadder40", &MixedLadder40, 2e-4, 1e-5, 2e-5},
    {"MixedLadder80", &MixedLadder80, 2e-4, 1e-5, 2e-5},
    {"MixedLadder160", &MixedLadder160, 1e-4, 1e-5, 2e-5},
    {"Hub", &Hub, 1e-4, 1e-5, 1e-5},
};

class LargeSchemeTest : public ::testing::TestWithParam<TOracleCase> {};

// Too large for the literal algorithm in a test run: the fast path is held to the dense one.
TEST_P(LargeSchemeTest, FastPathGivesTheBytesOfTheDensePath)
{
    const TOutcome fast = RunOnce(GetParam(), TPath::Fast);
    EXPECT_TRUE(fast.Completed) << fast.Failure;
    EXPECT_GT(fast.Statistics.Jacobians, 0);
    ExpectSameRun(fast, RunOnce(GetParam(), TPath::Dense));
}

INSTANTIATE_TEST_SUITE_P(Schemes, LargeSchemeTest, ::testing::ValuesIn(LargeCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(OracleFailure, BothStopAtTheSameStepOnAnInfiniteConductance)
{
    const TOracleCase c{"InfiniteConductance", &InfiniteConductance, 1e-4, 1e-5, 1e-5};
    const TOutcome engine = RunOnce(c, TPath::Fast);
    const TOutcome literal = RunOnce(c, TPath::Literal);
    EXPECT_FALSE(engine.Completed);
    EXPECT_FALSE(literal.Completed);
    EXPECT_EQ(engine.Graph, literal.Graph);
    EXPECT_EQ(engine.Table, literal.Table);
    ExpectSameRun(engine, RunOnce(c, TPath::Dense));
}

} // namespace
