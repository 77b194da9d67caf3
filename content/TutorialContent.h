#pragma once

// The tutorial page popup and its page pictures (pooled by name); the lobby's HUD service opens the pages.
class TutorialContent {
  public:
    static constexpr const char* kPopupName = "PopupTutorial";
    static void Register();
};
