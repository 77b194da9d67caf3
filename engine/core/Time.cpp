/*
 * Reads and writes the current world's TimeData, fetched anew on each call. With no world running,
 * a static idle record stands in, so values set then do not reach a world started later.
 */
#include "engine/core/Time.h"

#include "engine/core/WorldImpl.h"

namespace engine {
namespace {

TimeData& Data() {
    static TimeData idle;
    World::Impl* w = CurrentWorldImpl();
    return w ? w->time : idle;
}

}  // namespace

float Time::deltaTime() {
    return Data().deltaTime;
}
float Time::unscaledDeltaTime() {
    return Data().unscaledDeltaTime;
}
float Time::timeScale() {
    return Data().timeScale;
}
void Time::SetTimeScale(float scale) {
    Data().timeScale = scale < 0 ? 0 : scale;
}
// Float steps grow with the value: past 131072 s (about 36 hours) they are 1/64 s, close to a 60
// fps frame. timeAsDouble keeps the precision.
float Time::time() {
    return static_cast<float>(Data().time);
}
double Time::timeAsDouble() {
    return Data().time;
}
float Time::unscaledTime() {
    return static_cast<float>(Data().unscaledTime);
}
double Time::unscaledTimeAsDouble() {
    return Data().unscaledTime;
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(Data().realtime);
}
double Time::realtimeSinceStartupAsDouble() {
    return Data().realtime;
}
int Time::frameCount() {
    return Data().frameCount;
}
float Time::fixedDeltaTime() {
    return Data().fixedDeltaTime;
}
// Zero and negative values become 0.0001, so the step stays positive.
void Time::SetFixedDeltaTime(float seconds) {
    Data().fixedDeltaTime = seconds > 0.0001f ? seconds : 0.0001f;
}
float Time::fixedTime() {
    return static_cast<float>(Data().fixedTime);
}
int Time::targetFrameRate() {
    return Data().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    Data().targetFrameRate = fps;
}
float Time::maximumDeltaTime() {
    return Data().maximumDeltaTime;
}
// Unlike the fixed step, small positive values are kept: 0.00001 stays as it is, and only zero or
// less becomes 0.0001.
void Time::SetMaximumDeltaTime(float seconds) {
    Data().maximumDeltaTime = seconds > 0 ? seconds : 0.0001f;
}

}  // namespace engine
