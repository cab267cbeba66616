#pragma once
#include <string>
#include <vector>

class TBaseElement;
class TSimulator;

// What the simulator reads of the model it runs. The engine owns this interface and the
// scheme's assembly implements it, so that the engine depends on no element.
class TSimModel {
public:
    virtual ~TSimModel() = default;

    // Every element's PrepareSimulation, in creation order.
    virtual void PrepareSimulation() = 0;
    // Fills the simulator's matrices and counts from the model; may throw halfway.
    virtual void BuildEquations(TSimulator& sim) = 0;
    // "Name (элемент n)" for the element a callback is bound to, for messages.
    virtual std::string ElementText(const TBaseElement* element) const = 0;
    // Unknown j of the last build as the window names it: a block or the element that owns
    // an internal node by its title, a net as "узел n".
    virtual std::string UnknownText(int unknown) const = 0;
    // The nodes below nn whose potentials are all that the callbacks of element read (see
    // TSimElement::CallbacksReadOnlyBranchNodes); none when they are held within a model
    // time (TSimElement::CallbacksHeldWithinModelTime); false when they may read anything.
    virtual bool CallbackNodes(TBaseElement* element, int nn, std::vector<int>& nodes) = 0;
    // Whether the callbacks of element hold their value within a model time.
    virtual bool CallbacksHeld(TBaseElement* element) = 0;
    // The step's solution is in place: true when an element changed a state the step was
    // solved with and the step must be solved again (TSimElement::StepSolved).
    virtual bool StepSolved() { return false; }
    // The step is accepted (TSimElement::StepAccepted).
    virtual void StepAccepted() {}
};
