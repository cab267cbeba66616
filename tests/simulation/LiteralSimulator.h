#pragma once

class TSimulator;

// The run written with the plain matrix operators, formula by formula, as the engine's
// algorithm states it, on the equations that TSimulator::BuildEquations made. It writes the
// same result files through the same point store. The engine must give identical bytes.
// Returns false when a value stopped being a finite number (the same checks as the engine).
bool LiteralSimulate(TSimulator& s);
