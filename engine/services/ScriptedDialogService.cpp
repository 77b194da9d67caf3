/*
 * Answers dialogs from a queue without showing anything. Present records the request, takes an
 * answer, logs both and calls back before it returns.
 */
#include "engine/services/ScriptedDialogService.h"

#include "engine/core/Log.h"

namespace engine {

void ScriptedDialogService::Present(const DialogRequest& request, std::function<void(DialogAnswer)> answer) {
    shown_.push_back(request);
    DialogAnswer given = DialogAnswer::Ok;
    if (!answers_.empty()) {
        given = answers_.front();
        answers_.pop_front();
    }
    Log::Info("Dialog: " + (request.title.empty() ? std::string() : request.title + ": ") + request.message +
              " -> " + (given == DialogAnswer::Ok ? "ok" : "cancel"));
    // Called last, so the queue and the list are already up to date if the callback opens another
    // dialog.
    answer(given);
}

}  // namespace engine
