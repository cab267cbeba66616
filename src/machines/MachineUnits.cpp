#include "machines/MachineUnits.h"

const TUnitGain InertiaUnits[] = {{"кг м2", 1.0}, {nullptr, 0.0}};
const TUnitGain RpmUnits[] = {{"об/мин", 1.0}, {nullptr, 0.0}};

const TUnitGain PaddedRadianFrequencyUnits[] = {{"рад/с   ", 1.0}, {nullptr, 0.0}};
const TUnitGain PaddedRadianUnits[] = {{"рад     ", 1.0}, {nullptr, 0.0}};
const TUnitGain EightBlankUnits[] = {{"        ", 1.0}, {nullptr, 0.0}};
const TUnitGain PaddedElasticityUnits[] = {{"Н м/рад ", 1.0}, {nullptr, 0.0}};

const TUnitGain ThreePhaseOutputChoices[] = {
    {"w,рад/с ", 0.0},    {"n,об/мин", 0.0},         {"n,об/с", 0.0},
    {"М вращ.,H м  ", 0.0}, {"M сопр.,Н м", 0.0},      {"М дин.,Н м", 0.0},
    {"Ток рот.обм.a, А", 0.0}, {"Ток рот.обм.b, А", 0.0}, {"Ток рот.обм.c, А", 0.0},
    {nullptr, 0.0}};
const TUnitGain ServoOutputChoices[] = {
    {"w,рад/с ", 0.0},    {"n,об/мин", 0.0},    {"n,об/с", 0.0},   {"М вращ.,H м  ", 0.0},
    {"M сопр.,Н м", 0.0}, {"М дин.,Н м", 0.0}, {"Ток рот.обм.l, А", 0.0}, {"Ток рот.обм.v, А", 0.0},
    {nullptr, 0.0}};
