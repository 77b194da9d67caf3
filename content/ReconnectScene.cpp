/*
 * Builds a scene holding one object with the Reconnect component.
 */
#include "content/ReconnectScene.h"

#include "engine/core/GameObject.h"
#include "framework/Reconnect.h"

void ReconnectScene::Build(engine::Scene&) {
    engine::GameObject::Create("Reconnect")->AddComponent<Reconnect>();
}
