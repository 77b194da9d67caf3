#include "ui/PopupTutorial.h"

#include "board/objects/CampPoolItemContainer.h"
#include "board/objects/CampPoolManager.h"
#include "data/Static.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void PopupTutorial::VornalisAwake() {
    engine::Ref<PopupTutorial> self(this);
    auto bind = [self](engine::Ref<engine::Button>& button, void (PopupTutorial::*handler)()) {
        if (engine::Button* b = button.Get())
            b->onClick().Add([self, handler] {
                if (PopupTutorial* p = self.Get()) (p->*handler)();
            });
    };
    bind(buttonClose, &PopupTutorial::OnButtonClose);
    bind(buttonPlay, &PopupTutorial::OnButtonPlay);
}

void PopupTutorial::SetImage(const std::string& templateName) {
    // A name without a picture template leaves the page as it is.
    if (!engine::Templates::Has(templateName)) return;
    CampPoolManager* pool = CampPoolManager::Instance();
    if (pool == nullptr) return;
    std::shared_ptr<CampPoolItemContainer> next = pool->GetItem(templateName);
    if (!next) return;
    engine::GameObject* picture = next->GetItem();
    if (picture == nullptr) return;
    // The previous page's picture goes back to the pool, so only the current page shows.
    if (item && item != next) item->Release();
    item = next;
    if (engine::Transform* holder = imageContainer.Get()) picture->transform()->SetParent(holder, true);
    picture->transform()->SetLocalScale({1, 1, 1});
}

void PopupTutorial::Show() {
    AbstractPopup::Show();
    if (engine::Image* dimmer = imageBlocker.Get()) {
        dimmer->rectTransform()->SetSizeDelta({Static::uisizedelta.x, Static::uisizedelta.y});
        engine::Color c = dimmer->color();
        c.a = 0;
        dimmer->SetColor(c);
        engine::DOFade(dimmer, DIMMER_ALPHA, SHOW_SECONDS);
    }
    if (engine::GameObject* panel = popupPanel.Get()) {
        panel->transform()->SetLocalScale({0, 0, 0});
        engine::Ref<PopupTutorial> self(this);
        engine::DOScale(panel->transform(), 1.0f, SHOW_SECONDS)
            .SetEase(engine::Ease::OutElastic, amplitude, period)
            .OnComplete([self] {
                if (PopupTutorial* p = self.Get()) p->OnShowComplete();
            });
    }
    EnableButtons(true);
}

void PopupTutorial::Hide() {
    AbstractPopup::Hide();
    EnableButtons(false);
}

void PopupTutorial::OnShowComplete() {
    EnableButtons(true);
}

void PopupTutorial::EnableButtons(bool enable) {
    if (engine::Button* b = buttonClose.Get()) b->SetInteractable(enable);
    if (engine::Button* b = buttonPlay.Get()) b->SetInteractable(enable);
}
