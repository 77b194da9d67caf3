/*
 * Gives each tutorial popup a type of its own without repeating code: the template adds only a
 * compile-time id to PopupTutorialStep, and each alias fixes one id. Two aliases with the same id
 * would name the same type, so a new popup needs an id not yet in the list.
 */
#pragma once

#include "ui/PopupTutorialStep.h"

// The step popups, one class each, told apart by their resource id (0 for the one that has none).
template <int Id>
class PopupTutorialStepOf final : public PopupTutorialStep {
  public:
    // PopupTutorialMission06::RESOURCE_ID is 123, for example. As 0 is already used, a second
    // popup with 0 would not be a distinct type.
    static constexpr int RESOURCE_ID = Id;
};

using PopupMergeTutorial = PopupTutorialStepOf<109>;
using PopupTutorialArea1_0 = PopupTutorialStepOf<111>;
using PopupTutorialArea1_1 = PopupTutorialStepOf<112>;
using PopupTutorialCoinAppear00 = PopupTutorialStepOf<113>;
using PopupTutorialCoinAppear01 = PopupTutorialStepOf<114>;
using PopupTutorialDragonSleep00 = PopupTutorialStepOf<115>;
using PopupTutorialDragonSleep01 = PopupTutorialStepOf<116>;
using PopupTutorialDragonSleep02 = PopupTutorialStepOf<117>;
using PopupTutorialDragonSleep03 = PopupTutorialStepOf<118>;
using PopupTutorialMission01 = PopupTutorialStepOf<0>;
using PopupTutorialMission04_0 = PopupTutorialStepOf<119>;
using PopupTutorialMission04_1 = PopupTutorialStepOf<120>;
using PopupTutorialMission05_0 = PopupTutorialStepOf<121>;
using PopupTutorialMission05_1 = PopupTutorialStepOf<122>;
using PopupTutorialMission06 = PopupTutorialStepOf<123>;
using PopupTutorialMission07 = PopupTutorialStepOf<124>;
using PopupTutorialRainyStarted = PopupTutorialStepOf<125>;
