#pragma once

#include "engine/services/DialogService.h"

struct SDL_Window;

namespace engine {

// Desktop dialogs: SDL's modal message box over the game window. Without a window (or without video)
// the dialog is logged and answered OK.
class SdlDialogService : public DialogService {
  public:
    void SetWindow(SDL_Window* window) { window_ = window; }

  protected:
    void Present(const DialogRequest& request, std::function<void(DialogAnswer)> answer) override;

  private:
    SDL_Window* window_ = nullptr;
};

}  // namespace engine
