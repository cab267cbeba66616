#pragma once
#include <cstdint>

#include "simulation/TBranchTemplate.h"
#include "simulation/TValue.h"

class TConnector;
class TInfoInput;

// What an element is to the coupling of the circuit with the signals.
enum class TCoupling : std::uint8_t { None, VoltageSensor, ControlledVoltage, ControlledCurrent };

// What the engine's assembly reads of every element of a model: its preparation for a run and
// its branch table resolved to node numbers and values. The element kinds implement it, so
// that the engine needs to know none of them.
class TSimElement {
public:
    virtual ~TSimElement() = default;

    virtual void PrepareSimulation() = 0;
    // Null, or a table that ends with an entry whose first node is none.
    virtual const TBranchTemplate* GetBranches() = 0;
    virtual int GetNodeIndex(const TNodeRef& ref) = 0;
    virtual TValue MakeValue(const TValueTemplate& value) = 0;

    // Which registry of the coupling holds the element; none by default.
    virtual TCoupling Coupling() const { return TCoupling::None; }
    // A voltage sensor's Plus (sign > 0) and Minus (sign < 0); null for other elements.
    virtual const TConnector* SensedTerminal(int /*sign*/) const { return nullptr; }
    // The input whose signal sets a controlled source's EMF or current; null for others.
    virtual const TInfoInput* ControlInput() const { return nullptr; }

    // True when, within one model time, every callback of the element gives a value that
    // depends on nothing but the potentials of its branches' ends (its first read of a step
    // may fix it for the step), and leaving a call out changes nothing that another call
    // reads. The engine may then skip a call whose nodes did not move. False by default:
    // the callbacks are read at every evaluation, whatever they depend on.
    virtual bool CallbacksReadOnlyBranchNodes() const { return false; }
    // True when, once read at a model time, every callback of the element gives the same
    // value until the model time changes, and a read changes nothing then. The engine may
    // then leave out the reads of a Jacobian column, which the literal algorithm makes at
    // the model time of the residual just read. False by default.
    virtual bool CallbacksHeldWithinModelTime() const { return false; }

    // True for an element whose state follows the solution of a step: it holds its state
    // through the step's iterations and Jacobian columns and decides it from the solution in
    // StepSolved and StepAccepted. The build asks once; false by default.
    virtual bool HasStepState() const { return false; }
    // Called once the step is solved, with its solution in place (the node potentials and the
    // static inputs of its last residual). True when the element has changed a state that the
    // step was solved with, so that the step must be solved again with the new one; it changes
    // one at most once per step, so that the solving ends.
    virtual bool StepSolved() { return false; }
    // Called once per step, after its last solution and before its point is recorded: the
    // element takes the state it keeps into the next step from that solution.
    virtual void StepAccepted() {}

    // Number of the element's internal node 0; written by the build.
    int NodeBase = 0;
};
