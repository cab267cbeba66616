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

// Unit tables and load-row texts of the induction machines, blanks as they stand.
extern const TUnitGain PaddedRadianFrequencyUnits[]; // "рад/с   "
extern const TUnitGain PaddedRadianUnits[];          // "рад     "
extern const TUnitGain EightBlankUnits[];            // eight blanks
extern const TUnitGain PaddedElasticityUnits[];      // "Н м/рад "
inline constexpr TLoadRowTexts InductionLoadTexts{TorqueUnits,           PaddedRadianFrequencyUnits, PaddedRadianUnits,
                                                  EightBlankUnits,       PaddedElasticityUnits,      ShortElasticCaption,
                                                  true};
// The vv rows of the three-phase motors (rotor phases a, b, c) and of the servo motor (l, v).
extern const TUnitGain ThreePhaseOutputChoices[];
extern const TUnitGain ServoOutputChoices[];
