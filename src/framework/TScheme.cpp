#include "framework/TScheme.h"

#include "simulation/TSimulator.h"

TScheme::TScheme() : FSimulator(std::make_unique<TSimulator>(*this)) {}

TScheme::~TScheme() = default;
