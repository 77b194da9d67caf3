/*
 * Keeps one popup per resource id and builds it when first asked for. Get looks in the map, and
 * otherwise instantiates the template under the registry, checks its class and records it; Show
 * then raises it above its siblings and shows it. The map holds references, not ownership, so a
 * popup destroyed elsewhere reads as absent and is built again by the next Get. Hide,
 * HideImmediately and IsShow only look a popup up and do not create one.
 */
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/GameConfig.h"
#include "framework/ResourceManager.h"
#include "framework/SingletonForSceneObject.h"

// The popup registry: each popup is made once from the template of its id, drawn over the others when
// shown, and reused.
template <typename T, typename TPopup>
class PopupSingletonForSceneObject : public SingletonForSceneObject<T> {
  public:
    using DelegatePopup = std::function<void(TPopup*)>;
    using Base = SingletonForSceneObject<T>;

    // The registered registry; when there is none, a new one on the "UI" layer under the last active
    // canvas of that layer (at the scene root when there is none).
    static T* Instance() {
        if (Base::HasInstance()) return Base::Instance();
        int uiLayer = engine::LayerMask::NameToLayer(GameConfig::CAMERA_UI);
        engine::Transform* parent = nullptr;
        for (engine::Canvas* canvas : engine::GameObject::FindObjectsOfType<engine::Canvas>())
            if (canvas->gameObject()->layer() == uiLayer) parent = canvas->transform();
        engine::GameObject* go = engine::GameObject::Create("PopupManager", parent);
        if (!go) {
            engine::Log::Error("PopupManager: no scene to make the popup registry in");
            return nullptr;
        }
        go->SetLayer(uiLayer);
        auto* rect = go->AddComponent<engine::RectTransform>();
        // Anchors on opposite corners with a zero size difference stretch the rectangle over its
        // whole parent, so popups placed under it have the full canvas area.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        go->transform()->SetLocalPosition({0, 0, 0});
        go->AddComponent<T>();
        return Base::Instance();
    }

    const std::map<Vornalis::E_Resource, engine::Ref<TPopup>>& popups() const { return dicPopups; }

    // The popup of the id, made from its template on first use; none when there is no such template, when
    // the template has no TPopup, or when the popup is not a TP.
    template <typename TP = TPopup>
    TP* Get(Vornalis::E_Resource eResource_) {
        if (TPopup* known = Find(eResource_)) {
            // A popup of another class stays registered and null is returned; a second one is not
            // built for the same id.
            TP* typed = dynamic_cast<TP*>(known);
            if (!typed) engine::Log::Error("PopupManager: popup " + Id(eResource_) + " is of another class");
            return typed;
        }
        std::string templateName = Vornalis::ResourceManager::Instance()->Get(eResource_);
        if (templateName.empty()) {
            engine::Log::Error("PopupManager: no template for popup " + Id(eResource_));
            return nullptr;
        }
        engine::GameObject* made = engine::Templates::Instantiate(templateName, this->transform());
        if (!made) return nullptr;
        TPopup* popup = made->GetComponent<TPopup>();
        TP* typed = dynamic_cast<TP*>(popup);
        // The cast of a null popup is null as well, so this one test covers both a missing
        // component and a wrong class. The new object is destroyed because it is not in the map
        // yet and nothing else would reach it.
        if (!typed) {
            engine::Log::Error("PopupManager: template \"" + templateName +
                               "\" has no popup of the asked class");
            engine::Object::Destroy(made);
            return nullptr;
        }
        popup->SetResource(eResource_);
        // The template keeps its own x and y, but depth and scale are normalised: a local position
        // of (10, 20, 5) becomes (10, 20, 0).
        engine::Vector3 local = made->transform()->localPosition();
        made->transform()->SetLocalPosition({local.x, local.y, 0});
        made->transform()->SetLocalScale({1, 1, 1});
        dicPopups[eResource_] = engine::Ref<TPopup>(popup);
        return typed;
    }

    template <typename TP = TPopup>
    TP* Show(Vornalis::E_Resource eResource_) {
        TP* popup = Get<TP>(eResource_);
        if (!popup) return nullptr;
        // Later siblings are drawn over earlier ones, so the popup shown last ends up on top, even
        // when it was already open.
        popup->transform()->SetAsLastSibling();
        popup->Show();
        return popup;
    }

    void Create(Vornalis::E_Resource eResource_) { Get(eResource_); }
    void PreloadAsync(Vornalis::E_Resource eResource_) {
        // The popup is made within this call and then hidden, so a later Show finds it ready.
        // Calling this for a popup that is already open closes it. Create, by contrast, leaves a
        // new popup in the state its template gives it.
        if (TPopup* popup = Get(eResource_)) popup->HideImmediately();
    }
    void SetAsLastSibling(Vornalis::E_Resource eResource_) {
        if (TPopup* popup = Get(eResource_)) popup->SetAsLastSibling();
    }
    void Hide(Vornalis::E_Resource eResource_) {
        if (TPopup* popup = Find(eResource_); popup && popup->gameObject()->activeInHierarchy())
            popup->Hide();
    }
    void HideImmediately(Vornalis::E_Resource eResource_) {
        if (TPopup* popup = Find(eResource_); popup && popup->gameObject()->activeInHierarchy())
            popup->HideImmediately();
    }
    bool IsShow(Vornalis::E_Resource eResource_) const {
        TPopup* popup = Find(eResource_);
        return popup && popup->gameObject()->activeInHierarchy();
    }

    // Among the popups whose own object is active, the one with the highest sibling index.
    TPopup* currentPopup() const {
        TPopup* best = nullptr;
        // Starting at -1 lets a popup at index 0 win. With active popups at 0 and 3 and an
        // inactive one at 5, the result is the one at 3.
        int bestIndex = -1;
        for (const auto& [id, ref] : dicPopups) {
            TPopup* popup = ref.Get();
            if (!popup || !popup->gameObject()->activeSelf()) continue;
            int index = popup->transform()->GetSiblingIndex();
            if (index > bestIndex) {
                best = popup;
                bestIndex = index;
            }
        }
        return best;
    }

    void HideAll() {
        // The popups are collected first, so that hiding one may call Remove without breaking the
        // walk over the map. Each reference is read again before use, since hiding one popup may
        // have destroyed another.
        std::vector<engine::Ref<TPopup>> shown;
        for (const auto& [id, ref] : dicPopups)
            if (TPopup* popup = ref.Get(); popup && popup->gameObject()->activeSelf()) shown.push_back(ref);
        for (auto& ref : shown)
            if (TPopup* popup = ref.Get()) popup->HideImmediately();
    }

    // Only the entry goes; the object itself is not destroyed, and the next Get for the id builds
    // a new popup.
    void Remove(Vornalis::E_Resource eResource_) { dicPopups.erase(eResource_); }

  private:
    TPopup* Find(Vornalis::E_Resource eResource_) const {
        auto it = dicPopups.find(eResource_);
        return it == dicPopups.end() ? nullptr : it->second.Get();
    }
    static std::string Id(Vornalis::E_Resource eResource_) {
        return std::to_string(static_cast<int>(eResource_));
    }

    std::map<Vornalis::E_Resource, engine::Ref<TPopup>> dicPopups;
};
