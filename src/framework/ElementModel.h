#pragma once

class TBaseElement;
class TConsumer;

// What an element kind's callbacks read of the parameters and the run.

// The SI value of the element's parameter; 0 when the element has none of that name
// (FindParam has told the user then).
double ParamValue(TBaseElement& element, const char* name);
// The simulator's step and the model time of the step in progress.
double StepOf(const TBaseElement& element);
double ModelTimeOf(const TBaseElement& element);
// Row `row` of the engine's consumer inputs as the last step handed it over; 0 for a row the
// last build did not make.
double ConsumerInputOf(const TBaseElement& element, int row);
// What the consumer's input carries as a run starts, before any step is solved: its
// producer's output; 0 for a free input and for one fed by a block or a voltage sensor,
// whose outputs only the first step's solve finds.
double StartInputOf(const TConsumer& consumer);
