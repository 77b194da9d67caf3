#pragma once

// The tutorial page popup, its page pictures (pooled by name) and the link from the camp tutorial to it.
class TutorialContent {
  public:
    static constexpr const char* kPopupName = "PopupTutorial";
    static void Register();
};
