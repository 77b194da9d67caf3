#pragma once

#include "ui/TutorialProgress.h"

// The camp tutorial's flags, for the HUD.
class CampTutorialProgress : public TutorialProgress {
  public:
    bool IsTutorialDone(int tutorialType) override;
};
