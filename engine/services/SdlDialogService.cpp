/*
 * Shows a dialog as an SDL message box and passes the choice to the callback. The box blocks, so
 * the answer is given before Present returns. DialogAnswer values serve as the button ids, which
 * lets the pressed id be compared with them directly.
 */
#include "engine/services/SdlDialogService.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {

void SdlDialogService::Present(const DialogRequest& request, std::function<void(DialogAnswer)> answer) {
    // Having a window pointer is not enough, as the video subsystem may not be running. The
    // callback still gets an answer, so code waiting for it can go on.
    if (!window_ || SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        Log::Info("Dialog (no window): " + request.message + " -> ok");
        answer(DialogAnswer::Ok);
        return;
    }
    SDL_MessageBoxButtonData buttons[2];
    int count = 0;
    if (request.kind == DialogKind::OkCancel) {
        // Escape chooses the negative button and Return the positive one. The labels are borrowed
        // from request, which must stay alive while the box is open.
        buttons[count++] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, int(DialogAnswer::Cancel),
                            request.negativeLabel.c_str()};
        buttons[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, int(DialogAnswer::Ok),
                            request.positiveLabel.c_str()};
    } else {
        // With a single button both keys lead to it.
        buttons[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                            int(DialogAnswer::Ok), request.positiveLabel.c_str()};
    }
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_INFORMATION;
    data.window = window_;
    data.title = request.title.c_str();
    data.message = request.message.c_str();
    data.numbuttons = count;
    data.buttons = buttons;
    int pressed = int(DialogAnswer::Ok);
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
        Log::Warning(std::string("Dialog: message box failed (") + SDL_GetError() + "); answering ok");
        // Set again because a failed call gives no promise about what pressed holds.
        pressed = int(DialogAnswer::Ok);
    }
    // A box closed without a button reports -1: the negative answer.
    answer(pressed == int(DialogAnswer::Ok) ? DialogAnswer::Ok : DialogAnswer::Cancel);
}

}  // namespace engine
