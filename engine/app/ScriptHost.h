#pragma once

#include <string>

namespace engine {

// What an input script acts on; the app implements it over the world, tests with a recorder.
class ScriptHost {
  public:
    virtual ~ScriptHost() = default;
    virtual void PointerDown(float x, float y) = 0;
    virtual void PointerMove(float x, float y) = 0;
    virtual void PointerUp(float x, float y) = 0;
    // The mouse wheel turned by steps (up is positive) with the pointer at x, y.
    virtual void Wheel(float x, float y, float steps) = 0;
    virtual void BackKey() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void QueueAnswer(bool ok) = 0;
    virtual void Screenshot(const std::string& path) = 0;
    // Centre in window pixels of an active UI object of that name that a press there reaches. False when
    // there is none, with why the one found cannot be tapped (empty when none has the name).
    virtual bool TryGetUiCentre(const std::string& name, float& x, float& y, std::string& why) = 0;
    // Centre in window pixels of a board cell; false when no board is present.
    virtual bool TryGetCellCentre(int cellX, int cellY, float& x, float& y) = 0;
};

}  // namespace engine
