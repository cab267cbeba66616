#pragma once
#include "framework/Parameterdefs.h"
#include "machines/MachineLoad.h"

// Unit tables and load-row texts of the DC machines.
extern const TUnitGain InertiaUnits[]; // "кг м2"
extern const TUnitGain RpmUnits[];     // "об/мин"

// TMotor's load rows; TVarMotor takes the same units with the long Mu caption, TNVarMotor
// one blank for LLL, TMechanical adds Wnom.
inline constexpr TLoadRowTexts DcMotorLoadTexts{TorqueUnits,     RadianFrequencyUnits, RadianUnits, TwoBlankUnits,
                                                ElasticityUnits, ShortElasticCaption,  false};
inline constexpr TLoadRowTexts VarMotorLoadTexts{TorqueUnits,     RadianFrequencyUnits, RadianUnits, TwoBlankUnits,
                                                 ElasticityUnits, LongElasticCaption,   false};
inline constexpr TLoadRowTexts NVarMotorLoadTexts{TorqueUnits,     RadianFrequencyUnits, RadianUnits, OneBlankUnits,
                                                  ElasticityUnits, LongElasticCaption,   false};
inline constexpr TLoadRowTexts MechanicalLoadTexts{TorqueUnits,     RadianFrequencyUnits, RadianUnits, TwoBlankUnits,
                                                   ElasticityUnits, ShortElasticCaption,  true};
