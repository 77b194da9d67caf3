/*
 * Reacts to two buttons and starts the framework when the component starts. Awake subscribes to
 * those buttons whose references are set by then. A Play press raises a counter and rewrites the
 * caption, and a Message press opens the common popup.
 */
#include "content/LoaderPlaceholder.h"

#include <string>

#include "content/ContentUi.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/PopupCommon.h"
#include "framework/PopupManager.h"
#include "framework/VornalisDK.h"

void LoaderPlaceholder::Awake() {
    // The callbacks hold this reference and test it before use, so a press that arrives after the
    // component is gone does nothing.
    engine::Ref<LoaderPlaceholder> self(this);
    if (engine::Button* play = btnPlay.Get())
        play->onClick().Add([self] {
            if (self) self->OnClickPlay();
        });
    if (engine::Button* message = btnMessage.Get())
        message->onClick().Add([self] {
            if (self) self->OnClickMessage();
        });
}

void LoaderPlaceholder::Start() {
    engine::Log::Info("[Loader] placeholder started");
    VornalisDK::Initialize([] { engine::Log::Info("[OnVornalisInitialize]"); });
}

void LoaderPlaceholder::OnClickPlay() {
    ++playPresses_;
    engine::Log::Info("[Loader] Play pressed");
    // The count has already gone up here, so the first press shows "Play x1".
    if (engine::Text* caption = ContentUi::CaptionOf(btnPlay.Get()))
        caption->SetText("Play x" + std::to_string(playPresses_));
}

void LoaderPlaceholder::OnClickMessage() {
    // Show can yield null, in which case the press has no effect.
    PopupCommon* popup = PopupManager::Instance()->Show<PopupCommon>(FrameworkResource::PopupCommon);
    if (!popup) return;
    popup->SetType("The lobby opens here soon.\n로비는 곧 열립니다.",
                   [] { engine::Log::Info("[Loader] message popup closed"); });
}
