#pragma once

#include <memory>
#include <string>
#include <vector>

class Camp;
class CampEngine;
class CampObjectBase;
class CampPoolItemContainer;
namespace engine {
class GameObject;
}

// A weather pouring over the board: it holds the board for a few seconds, weathers the objects on open
// cells in ticks and drops puddles, then lets the board go.
class CampWeatherSkill {
  public:
    virtual ~CampWeatherSkill();

    CampEngine* _campengine = nullptr;
    Camp* camp = nullptr;
    std::shared_ptr<CampPoolItemContainer> rainitem;
    engine::GameObject* rain = nullptr;
    float _timer = 0;
    bool _isRainyPouring = false;
    bool _isRainyDone = false;
    float _campTickTimer = 0;
    std::vector<CampObjectBase*> _listRained;
    bool _bObjectDoneSplit = false;
    float _tickTimer = 0;
    int puddleCount = 4;

    void Setup(Camp& board, CampEngine* engine);
    void Ignite();
    void UpdateMe(float delta);
    // Done at once; a pour cut short lets the board go.
    void SetSkillDone();
    bool IsDone() const { return _isRainyDone; }

  protected:
    virtual const char* GeneratorName() const = 0;
    virtual float HiddenScaleZ() const = 0;
    virtual void ReadyObject(CampObjectBase& obj) = 0;
    virtual bool TickObject(CampObjectBase& obj) = 0;
    virtual void FinishObject(CampObjectBase& obj) = 0;
    virtual void Puddle() = 0;

  private:
    void ObjectTick();
    void EndPouring();
};
