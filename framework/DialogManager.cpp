/*
 * Turns four public overloads into calls on the engine's dialog service. The overloads without a
 * title pass an empty one, and ShowTwo and ShowOne choose the service call by testing for that, so
 * a caller's own empty title has the same effect as none. Button labels are set on the service
 * first, then the dialog is shown.
 */
#include "framework/DialogManager.h"

#include <optional>

#include "engine/services/DialogService.h"
#include "engine/services/Services.h"

namespace {

void ShowTwo(const std::string& title, const std::string& message, DialogManager::DelegateTwoButton del,
             const std::string& left, const std::string& right) {
    engine::DialogService& dialogs = engine::Services::Dialogs();
    // The labels are not arguments of the show calls, so they have to be set before them.
    dialogs.SetButtonLabels(left, right);
    // Each wrapper holds its own copy of the delegate, valid after this function returns. The test
    // matters because calling an empty std::function throws.
    auto positive = [del] {
        if (del) del(true);
    };
    auto negative = [del] {
        if (del) del(false);
    };
    if (title.empty())
        dialogs.Show(message, engine::DialogKind::OkCancel, positive, negative);
    else
        dialogs.ShowWithTitle(title, message, engine::DialogKind::OkCancel, positive, negative);
}

void ShowOne(const std::string& title, const std::string& message, DialogManager::DelegateOneButton del,
             const std::string& button) {
    engine::DialogService& dialogs = engine::Services::Dialogs();
    // One button has no second label, hence nullopt, and no negative callback is passed below.
    dialogs.SetButtonLabels(button, std::nullopt);
    auto positive = [del] {
        if (del) del();
    };
    if (title.empty())
        dialogs.Show(message, engine::DialogKind::SubmitOnly, positive);
    else
        dialogs.ShowWithTitle(title, message, engine::DialogKind::SubmitOnly, positive);
}

}  // namespace

void DialogManager::ShowTwoButton(const std::string& strMessage_, DelegateTwoButton del,
                                  const std::string& strLeftButton_, const std::string& strRightButton_) {
    ShowTwo("", strMessage_, std::move(del), strLeftButton_, strRightButton_);
}

void DialogManager::ShowTwoButton(const std::string& strTitle_, const std::string& strMessage_,
                                  DelegateTwoButton del, const std::string& strLeftButton_,
                                  const std::string& strRightButton_) {
    ShowTwo(strTitle_, strMessage_, std::move(del), strLeftButton_, strRightButton_);
}

void DialogManager::ShowOneButton(const std::string& strMessage_, DelegateOneButton del,
                                  const std::string& strButton_) {
    ShowOne("", strMessage_, std::move(del), strButton_);
}

void DialogManager::ShowOneButton(const std::string& strTitle_, const std::string& strMessage_,
                                  DelegateOneButton del, const std::string& strButton_) {
    ShowOne(strTitle_, strMessage_, std::move(del), strButton_);
}
