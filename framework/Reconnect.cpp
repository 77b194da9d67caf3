/*
 * Start launches a coroutine that yields one frame first, so the scene load is requested outside
 * the Start call.
 */
#include "framework/Reconnect.h"

#include "engine/core/SceneManager.h"
#include "engine/routine/Routine.h"

void Reconnect::Start() {
    StartCoroutine(ReconnectRoutine());
}

engine::Routine Reconnect::ReconnectRoutine() {
    co_await engine::NextFrame{};
    engine::SceneManager::LoadSceneAsync("Container", engine::LoadSceneMode::Single);
}
