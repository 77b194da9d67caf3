/*
 * Answers the HUD's tutorial queries by casting the plain number to the camp's enum and asking the
 * tutorial manager; the number is not range-checked, so callers must pass a value of that enum.
 */
#include "content/CampTutorialProgress.h"

#include "board/tutorial/CampTutorialManager.h"

bool CampTutorialProgress::IsTutorialDone(int tutorialType) {
    return CampTutorialManager::Instance().IsTutorialDone(static_cast<CAMP_TUTORIAL_TYPE>(tutorialType));
}
