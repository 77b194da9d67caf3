#pragma once

// Whether the player has finished a tutorial.
class TutorialProgress {
  public:
    virtual ~TutorialProgress() = default;
    virtual bool IsTutorialDone(int tutorialType) = 0;
};

// No tutorial: every one counts as done.
class NullTutorialProgress : public TutorialProgress {
  public:
    bool IsTutorialDone(int) override { return true; }
};
