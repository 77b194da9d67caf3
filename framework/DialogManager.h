#pragma once

#include <functional>
#include <string>

#include "framework/VornalisSingleton.h"

// Native dialogs with one or two buttons.
class DialogManager : public Vornalis::Singleton<DialogManager> {
  public:
    // Called with true when the left (positive) button is pressed, false for the right (negative) one.
    using DelegateTwoButton = std::function<void(bool)>;
    using DelegateOneButton = std::function<void()>;

    void ShowTwoButton(const std::string& strMessage_, DelegateTwoButton del,
                       const std::string& strLeftButton_, const std::string& strRightButton_);
    void ShowTwoButton(const std::string& strTitle_, const std::string& strMessage_, DelegateTwoButton del,
                       const std::string& strLeftButton_, const std::string& strRightButton_);
    void ShowOneButton(const std::string& strMessage_, DelegateOneButton del, const std::string& strButton_);
    void ShowOneButton(const std::string& strTitle_, const std::string& strMessage_, DelegateOneButton del,
                       const std::string& strButton_);

  private:
    friend class Vornalis::Singleton<DialogManager>;
    DialogManager() = default;
};
