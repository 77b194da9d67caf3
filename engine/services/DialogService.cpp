/*
 * Turns a message, a kind and two callbacks into one DialogRequest, gives it to the backend's
 * Present, and routes the answer back through MainThreadQueue. Labels are copied into the request
 * as it is built, so a later SetButtonLabels does not change a dialog already shown.
 */
#include "engine/services/DialogService.h"

#include <atomic>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

namespace engine {

void DialogService::SetButtonLabels(std::string positive, std::optional<std::string> negative) {
    positiveLabel_ = std::move(positive);
    negativeLabel_ = std::move(negative);
}

void DialogService::Show(std::string message, DialogKind kind, Callback onPositive, Callback onNegative) {
    ShowWithTitle({}, std::move(message), kind, std::move(onPositive), std::move(onNegative));
}

void DialogService::ShowWithTitle(std::string title, std::string message, DialogKind kind,
                                  Callback onPositive, Callback onNegative) {
    DialogRequest request;
    request.title = std::move(title);
    request.message = std::move(message);
    request.kind = kind;
    request.positiveLabel = positiveLabel_.empty() ? "OK" : positiveLabel_;
    if (kind == DialogKind::OkCancel)
        request.negativeLabel = (negativeLabel_ && !negativeLabel_->empty()) ? *negativeLabel_ : "Cancel";

    // Shared, because copying a std::function copies its captures: all copies of the answer
    // callback must see one flag. The exchange lets just the first answer through.
    auto answered = std::make_shared<std::atomic<bool>>(false);
    Present(request, [answered, kind, onPositive = std::move(onPositive),
                      onNegative = std::move(onNegative)](DialogAnswer answer) {
        if (answered->exchange(true)) {
            Log::Warning("Dialog: a second answer was ignored");
            return;
        }
        // A submit-only dialog closed with Cancel still runs onPositive.
        bool positive = kind == DialogKind::SubmitOnly || answer == DialogAnswer::Ok;
        Callback chosen = positive ? onPositive : onNegative;
        if (chosen) MainThreadQueue::Post(std::move(chosen));
    });
}

}  // namespace engine
