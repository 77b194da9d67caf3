/*
 * Drives one pour from Ignite to done: it suspends the board engine, ticks the collected objects
 * and the puddles on separate timers, then resumes the board and waits while the generator shrinks
 * away. Setup must come before Ignite, which uses the board, engine and generator stored there.
 * Subclasses supply only the steps for objects and puddles.
 */
#include "board/weather/CampWeatherSkill.h"

#include "board/Camp.h"
#include "board/ICampObject.h"
#include "board/engine/CampEngine.h"
#include "board/objects/CampObjectBase.h"
#include "board/objects/CampPoolItemContainer.h"
#include "board/objects/CampPoolManager.h"
#include "data/Static.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace {
constexpr float POUR_SECONDS = 5;
constexpr float FIRST_TICK_SECONDS = 3;
constexpr float TICK_SECONDS = 1;
constexpr float AFTER_POUR_SECONDS = 4;
constexpr float GENERATOR_TWEEN_SECONDS = 3;
}  // namespace

// The engine is compared with the active one before it is used, as the skill may outlast its
// board. Once a pour has ended the flag is down, so the hold is not given back twice.
CampWeatherSkill::~CampWeatherSkill() {
    // A pour dropped with its board engine still in play gives its hold back.
    if (_isRainyPouring && _campengine != nullptr && _campengine == CampEngine::Active())
        _campengine->SetStateIdle();
    // The generator goes back to the pool.
    if (rainitem) rainitem->Release();
}

void CampWeatherSkill::SetSkillDone() {
    if (_isRainyPouring) {
        _isRainyPouring = false;
        if (_campengine != nullptr) _campengine->SetStateIdle();
    }
    _isRainyDone = true;
}

void CampWeatherSkill::Setup(Camp& board, CampEngine* engine) {
    camp = &board;
    _campengine = engine;
    if (CampPoolManager* pool = CampPoolManager::Instance()) {
        rainitem = pool->GetItem(GeneratorName());
        rain = rainitem ? rainitem->GetItem() : nullptr;
    }
    if (rain != nullptr) {
        engine::Vector3 s = rain->transform()->localScale();
        s.z = HiddenScaleZ();
        rain->transform()->SetLocalScale(s);
    }
}

void CampWeatherSkill::Ignite() {
    if (_campengine != nullptr) _campengine->SetStateSuspend();
    _timer = POUR_SECONDS;
    _tickTimer = FIRST_TICK_SECONDS;
    _campTickTimer = TICK_SECONDS;
    if (rain != nullptr) engine::DOScaleZ(rain->transform(), 1, GENERATOR_TWEEN_SECONDS);
    _isRainyPouring = true;
    // The list is fixed here: objects that appear during the pour, such as its own puddles, are
    // not ticked.
    _listRained.clear();
    if (camp != nullptr)
        for (ICampObject* o : camp->GetRainedObjects())
            if (auto* obj = dynamic_cast<CampObjectBase*>(o)) _listRained.push_back(obj);
    _bObjectDoneSplit = false;
    for (CampObjectBase* obj : _listRained)
        ReadyObject(*obj);
}

void CampWeatherSkill::UpdateMe(float delta) {
    if (_isRainyDone) return;
    _timer -= delta;
    if (!_isRainyPouring) {
        if (_timer <= 0) _isRainyDone = true;
        return;
    }
    _tickTimer -= delta;
    _campTickTimer -= delta;
    // Both conditions are needed: five seconds are the minimum, and objects still reporting work
    // keep the pour going while the timer runs below zero.
    if (_timer <= 0 && _bObjectDoneSplit) {
        EndPouring();
        return;
    }
    if (_tickTimer <= 0) {
        // Set afresh rather than added to, so a long frame gives one tick, not several. Object
        // ticks start near second 3, puddle steps near second 1.
        _tickTimer = TICK_SECONDS;
        ObjectTick();
    }
    if (_campTickTimer <= 0) {
        _campTickTimer = TICK_SECONDS;
        Puddle();
    }
}

void CampWeatherSkill::ObjectTick() {
    if (_bObjectDoneSplit) return;
    bool any = false;
    for (CampObjectBase* obj : _listRained)
        if (!obj->IsTerminated() && TickObject(*obj)) any = true;
    // One tick in which no living object reports work ends the object phase for good; an empty
    // list ends it at the first tick.
    if (!any) _bObjectDoneSplit = true;
}

void CampWeatherSkill::EndPouring() {
    _isRainyPouring = false;
    if (_campengine != nullptr) _campengine->SetStateIdle();
    // The timer now counts the aftermath: its 4 seconds outlast the 3-second shrink, so the
    // generator is not released halfway through it.
    _timer = AFTER_POUR_SECONDS;
    if (rain != nullptr) engine::DOScaleZ(rain->transform(), HiddenScaleZ(), GENERATOR_TWEEN_SECONDS);
    for (CampObjectBase* obj : _listRained)
        if (!obj->IsTerminated()) FinishObject(*obj);
}
