#pragma once

class CampObjectBase;
namespace engine {
class Component;
}

// What the lobby asks of the description bar; the bar implements it.
class ILobbyDescriptionBar {
  public:
    virtual ~ILobbyDescriptionBar() = default;
    virtual void Init() = 0;
    virtual void Clear() = 0;
    virtual void ShowDragonInfo(engine::Component& creature) = 0;
    virtual void ShowCampObjectInfo(CampObjectBase& object) = 0;
    virtual void ShowQuestInfo(CampObjectBase& object) = 0;
    virtual void CancelSelect() = 0;
    virtual void ShowBubbleInfo() = 0;
};
