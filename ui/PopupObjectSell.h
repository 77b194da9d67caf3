#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "framework/AbstractPopup.h"
#include "ui/BoardSuspendHold.h"

class CampEngine;
class CampObjectBase;
class ObjectSkin;
namespace engine {
class Button;
class GameObject;
}  // namespace engine

// Confirms selling or discarding a board object and shows its skin. The board holds still while it is
// open, and a confirmation reaches only the very object shown, still live under the same record.
class PopupObjectSell : public AbstractPopup {
  public:
    using Confirmed = std::function<void(CampObjectBase&)>;

    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnSell;
    engine::Ref<engine::Button> btnCancel;
    Confirmed successCallback;
    std::function<void()> failCallback;
    engine::Ref<CampObjectBase> targetObject;
    int targetUid = 0;
    engine::Ref<engine::GameObject> iconContainer;
    engine::Ref<engine::GameObject> displaySkin;
    // The board held still while the popup is open.
    engine::Ref<CampEngine> campEngine;

    void SetObject(CampObjectBase* object, Confirmed OnSuccess, std::function<void()> OnFail);
    void SetIcon();
    void SetText() {}
    void SetPrice() {}

    void Show() override;
    void OnButtonSell();
    void OnButtonCancel();
    void OnButtonClose() { OnButtonCancel(); }

    // The object the popup shows, when it is still the same live object.
    CampObjectBase* LiveTarget() const;

  protected:
    void VornalisAwake() override;
    void VornalisOnDisable() override;
    void VornalisOnDestroy() override;

  private:
    BoardSuspendHold _hold;
};
