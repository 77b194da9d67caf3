#include "ui/UIMissionCloudTimer.h"

#include <cmath>

#include "board/engine/CampEngine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "ui/UIRemainTimer.h"

void UIMissionCloudTimer::Update() {
    UIRemainTimer* timer = remainTimer.Get();
    if (timer == nullptr) return;
    const CampEngine* board = campEngine.Get();
    const float left = board != nullptr ? board->MissionTimer : 0.0f;
    const bool waiting = left > 0;
    if (timer->gameObject()->activeSelf() != waiting) timer->gameObject()->SetActive(waiting);
    if (!waiting) return;
    timer->UpdateTimer(static_cast<int>(std::ceil(left)));
    // A wait resumed at start-up covers the area too.
    engine::Animator* cloud = gameObject()->GetComponent<engine::Animator>();
    if (cloud != nullptr && cloud->GetCurrentAnimatorStateInfo(0).IsName(kHiddenState)) cloud->Play("FADEIN");
}
