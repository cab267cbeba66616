#include "blocks/TAmplitudeGenerator.h"

const TParamDef AmplitudeGeneratorParams[] = {
    {"Амплитуда ", "A1", nullptr, 1.0, 0, 0},
    {"Частота", "w", FrequencyUnits, 6.283185307179586, 1, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

TAmplitudeGenerator::TAmplitudeGenerator(TScheme& scheme, const char* caption) : TProducer(scheme), Caption(caption)
{
    RefParamDefs = AmplitudeGeneratorParams;
}

void TAmplitudeGenerator::PrepareSimulation()
{
    A1 = ParamValue(*this, "A1");
    w = ParamValue(*this, "w");
}

TValue TAmplitudeGenerator::GetOutputValue()
{
    return TValue(this, &TAmplitudeGenerator::OutputValue);
}

std::string TAmplitudeGenerator::CheckBeforeRun()
{
    return CheckFrequency(*this, Caption, "w");
}

double TAmplitudeGenerator::OutputValue()
{
    return Shape(PhaseOf(ModelTimeOf(*this), w).c);
}
