#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

enum class DialogKind { SubmitOnly, OkCancel };
enum class DialogAnswer { Ok, Cancel };

// One dialog as shown: an empty title shows none; a submit-only dialog has only the positive button.
struct DialogRequest {
    std::string title;
    std::string message;
    DialogKind kind = DialogKind::SubmitOnly;
    std::string positiveLabel;
    std::string negativeLabel;  // empty on a submit-only dialog
};

// Native dialogs. Exactly one callback runs per dialog, on the main thread in a later frame (through
// MainThreadQueue); a callback may be empty. A submit-only dialog always answers positive.
class DialogService {
  public:
    using Callback = std::function<void()>;

    virtual ~DialogService() = default;

    // The labels of the next dialogs until changed (default "OK" and "Cancel"); no negative label falls
    // back to "Cancel" on an OK/cancel dialog.
    void SetButtonLabels(std::string positive, std::optional<std::string> negative);
    void Show(std::string message, DialogKind kind, Callback onPositive, Callback onNegative = {});
    void ShowWithTitle(std::string title, std::string message, DialogKind kind, Callback onPositive,
                       Callback onNegative = {});

  protected:
    // Shows the dialog and calls answer exactly once (now or later, on the main thread).
    virtual void Present(const DialogRequest& request, std::function<void(DialogAnswer)> answer) = 0;

  private:
    std::string positiveLabel_ = "OK";
    std::optional<std::string> negativeLabel_ = std::string("Cancel");
};

}  // namespace engine
