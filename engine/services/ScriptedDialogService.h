#pragma once

#include <deque>
#include <vector>

#include "engine/services/DialogService.h"

namespace engine {

// Headless dialogs: each dialog takes the next queued answer (the input script's `answer`), OK when
// none is queued. Every dialog shown is remembered for tests.
class ScriptedDialogService : public DialogService {
  public:
    void QueueAnswer(DialogAnswer answer) { answers_.push_back(answer); }
    const std::vector<DialogRequest>& Shown() const { return shown_; }

  protected:
    void Present(const DialogRequest& request, std::function<void(DialogAnswer)> answer) override;

  private:
    std::deque<DialogAnswer> answers_;
    std::vector<DialogRequest> shown_;
};

}  // namespace engine
