/*
 * Builds the board's mission cloud and its two banners in code and registers the animation states
 * they play. RegisterControllers stores two controllers by name, while Build creates the objects,
 * gives each animator its controller's name and leaves the animators in the CampEngine. Both
 * banners share one controller, so each carries a label object for every text state, and the
 * object names made in MakeBanner must match the track paths written in AddBannerStates. Alpha
 * tracks take effect through the alphaWriter callbacks set here.
 */
#include "content/MissionSceneTemplates.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/engine/CampEngine.h"
#include "content/BoardLandTemplates.h"
#include "content/ContentUi.h"
#include "data/CampEngineConfig.h"
#include "data/CampGeometry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/AnimationCurve.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorControllerBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIMissionCloudTimer.h"
#include "ui/UIRemainTimer.h"

namespace {

using engine::AnimatedProperty;
using engine::AnimationCurve;
using engine::Color;

// The banner's labels, one per state that shows text.
struct BannerLabel {
    // Serves as the state's name, as the name of the label object under the ribbon and as the key
    // matched against a banner's own states, so a change here must also reach the lists in Build.
    const char* state;
    const char* text;
    int fontSize;
};
constexpr BannerLabel kBannerLabels[] = {{"HEALED", "Island healed!", 46},
                                         {"MADEIT", "You made it!", 46},
                                         {"ASLEEP", "All dragons are asleep", 38}};

constexpr Color kBannerBack{0.12f, 0.16f, 0.34f, 0.92f};
constexpr Color kBannerEdge{1.0f, 0.86f, 0.3f, 1.0f};
constexpr Color kBannerText{1.0f, 0.93f, 0.55f, 1.0f};

// Comes in with a little overshoot, holds, and goes.
AnimationCurve BannerScale() {
    const float t = MissionSceneTemplates::kBannerSeconds;
    // With kBannerSeconds at 2.5 the keys fall at 0, 0.22, 0.36, 2.15 and 2.5 seconds. The length
    // must stay above 0.71, or the hold would end before the overshoot has settled and the keys
    // would be out of order.
    return AnimationCurve({{0, 0.2f}, {0.22f, 1.12f}, {0.36f, 1}, {t - 0.35f, 1}, {t, 0.6f}});
}
AnimationCurve BannerAlpha() {
    const float t = MissionSceneTemplates::kBannerSeconds;
    // Full at 0.18 seconds, just before the scale peaks, then fading over the same last 0.35
    // seconds as the shrink. It ends at 0, so the return to IDLE makes no visible jump.
    return AnimationCurve({{0, 0}, {0.18f, 1}, {t - 0.35f, 1}, {t, 0}});
}

// Fills the one controller that both banners use. Tracks without a path act on the banner's root;
// those with a path act on a label below it.
void AddBannerStates(engine::AnimatorControllerBuilder& builder) {
    const float t = MissionSceneTemplates::kBannerSeconds;
    std::vector<std::string> labels;
    for (const BannerLabel& l : kBannerLabels)
        labels.emplace_back(l.state);
    // Out of sight until a state plays.
    builder.State("IDLE", 0.1f)
        .Track(AnimatedProperty::Scale, AnimationCurve::Constant(0, 0.1f, 0))
        .Track(AnimatedProperty::Alpha, AnimationCurve::Constant(0, 0.1f, 0));
    // Each text state animates the root and pins all labels: HEALED holds "Ribbon/HEALED" at scale
    // 1 and the MADEIT and ASLEEP labels at 0, so text from an earlier state can't stay on.
    for (const std::string& state : labels) {
        builder.State(state, t)
            .Track(AnimatedProperty::Scale, BannerScale())
            .Track(AnimatedProperty::Alpha, BannerAlpha());
        // Only this state's label shows.
        for (const std::string& label : labels)
            builder.Track(AnimatedProperty::Scale,
                          AnimationCurve::Constant(0, t, label == state ? 1.0f : 0.0f), "Ribbon/" + label);
        // The way back to IDLE puts the banner at zero scale and alpha again without a call from
        // outside.
        builder.OnExitTime(state, "IDLE", 1.0f);
    }
    // Shown and kept, or taken away, as a whole.
    builder.State("FADEIN", 0.4f)
        .Track(AnimatedProperty::Scale, AnimationCurve::Constant(0, 0.4f, 1))
        .Track(AnimatedProperty::Alpha, AnimationCurve::Linear(0, 0, 0.4f, 1));
    // Neither fade has a label track or an exit to IDLE, so they don't choose a text, and hiding
    // again after FADEIN takes another state.
    builder.State("FADEOUT", 0.4f)
        .Track(AnimatedProperty::Scale, AnimationCurve::Constant(0, 0.4f, 1))
        .Track(AnimatedProperty::Alpha, AnimationCurve::Linear(0, 1, 0.4f, 0));
}

// A banner whose own states are `own`: every banner knows every label, its states show the one they name.
engine::Animator* MakeBanner(const char* name, engine::Transform* canvas,
                             std::initializer_list<std::string_view> own, float y) {
    engine::GameObject* root = ContentUi::MakeRect(name, canvas, {560, 120}, {0, y});
    auto* group = root->AddComponent<engine::CanvasGroup>();
    // Alpha and scale start at the values IDLE holds, so nothing shows before the animator first
    // writes.
    group->SetAlpha(0);
    root->transform()->SetLocalScale({0, 0, 0});
    engine::Image* edge = ContentUi::MakePanel("Ribbon", root->transform(), kBannerEdge, {560, 120}, {0, 0});
    edge->SetRaycastTarget(false);
    // The back is 12 units smaller each way than the ribbon behind it, which leaves a 6 unit edge
    // all round.
    engine::Image* back = ContentUi::MakePanel("Back", edge->transform(), kBannerBack, {548, 108}, {0, 0});
    back->SetRaycastTarget(false);
    for (const BannerLabel& l : kBannerLabels) {
        // Comparing as string_view matches the characters, not the pointers. A label that isn't
        // the banner's own is still created, because the shared states address it by path, but its
        // text is empty.
        const bool mine = std::find(own.begin(), own.end(), std::string_view(l.state)) != own.end();
        engine::Text* text = ContentUi::MakeLabel(l.state, edge->transform(), mine ? l.text : "", l.fontSize,
                                                  {540, 100}, {0, 0}, kBannerText);
        text->transform()->SetLocalScale({0, 0, 0});
    }
    auto* animator = root->AddComponent<engine::Animator>();
    engine::Ref<engine::CanvasGroup> groupRef(group);
    // The group is held through a Ref and checked at each write, so the callback does nothing when
    // Get returns null.
    animator->alphaWriter = [groupRef](const engine::AnimationTrack&, float alpha) {
        if (engine::CanvasGroup* g = groupRef.Get()) g->SetAlpha(alpha);
    };
    animator->SetController(MissionSceneTemplates::kBannerController);
    return animator;
}

// A puff over each cell of the awaited island, laid out by the cloud's timer, with the countdown in their
// middle.
void BuildCloud(engine::Transform* board, CampEngine& campEngine) {
    // The cloud object carries the timer component and the animator; "Bank" below it holds the
    // countdown canvas and is handed over as countdownHolder, so the countdown can be placed apart
    // from the cloud's root.
    engine::GameObject* cloud = engine::GameObject::Create("MissionCloud", board);
    engine::GameObject* holder = engine::GameObject::Create("Bank", cloud->transform());
    engine::Canvas* canvas = ContentUi::MakeWorldCanvas("CloudCanvas", holder->transform(), {150, 40},
                                                        BoardLandTemplates::CLOUD_ORDER + 40);
    auto* canvasGroup = canvas->gameObject()->AddComponent<engine::CanvasGroup>();
    canvasGroup->SetAlpha(0);
    engine::GameObject* timerObject =
        ContentUi::MakePanel("Countdown", canvas->transform(), {0.12f, 0.16f, 0.34f, 0.8f}, {150, 40}, {0, 0})
            ->gameObject();
    engine::Text* timerText =
        ContentUi::MakeLabel("txtRemain", timerObject->transform(), "", 24, {150, 40}, {0, 0}, Color::white);
    auto* remain = timerObject->AddComponent<UIRemainTimer>();
    remain->txtTimer = timerText;
    auto* follower = cloud->AddComponent<UIMissionCloudTimer>();
    follower->campEngine = &campEngine;
    follower->remainTimer = remain;
    follower->puffTemplate = "Cloud_1";
    // Puffs sort at CLOUD_ORDER + 20 and the countdown canvas at + 40, which keeps the numbers in
    // front of the puffs.
    follower->puffSortingOrder = BoardLandTemplates::CLOUD_ORDER + 20;
    follower->countdownHolder = holder->transform();

    auto* animator = cloud->AddComponent<engine::Animator>();
    engine::Ref<UIMissionCloudTimer> followerRef(follower);
    engine::Ref<engine::CanvasGroup> groupRef(canvasGroup);
    // The puffs take their alpha from the timer component and the countdown from its canvas group,
    // so one track value is written to both to fade them together.
    animator->alphaWriter = [followerRef, groupRef](const engine::AnimationTrack&, float alpha) {
        if (UIMissionCloudTimer* puffs = followerRef.Get()) puffs->SetAlpha(alpha);
        if (engine::CanvasGroup* g = groupRef.Get()) g->SetAlpha(alpha);
    };
    animator->SetController(MissionSceneTemplates::kCloudController);
    campEngine.missionCloudAnimator = animator;
}

}  // namespace

void MissionSceneTemplates::RegisterControllers() {
    // The cloud's states hold only alpha tracks, so its position and scale stay free for other
    // code to set.
    const float fade = kCloudFadeSeconds;
    engine::AnimatorControllerBuilder(kCloudController)
        .State("HIDDEN", 0.1f)
        .Track(AnimatedProperty::Alpha, AnimationCurve::Constant(0, 0.1f, 0))
        .State("FADEIN", fade)
        .Track(AnimatedProperty::Alpha, AnimationCurve::EaseInOut(0, 0, fade, 1))
        .State("FADEOUT", fade)
        .Track(AnimatedProperty::Alpha, AnimationCurve::EaseInOut(0, 1, fade, 0))
        .Register();
    // The builder is a named object here because AddBannerStates adds to it in a loop; Register
    // comes last, once all states are in.
    engine::AnimatorControllerBuilder banner(kBannerController);
    AddBannerStates(banner);
    banner.Register();
}

void MissionSceneTemplates::Build(engine::Transform* board, engine::Transform* canvas,
                                  CampEngine& campEngine) {
    BuildCloud(board, campEngine);
    // The banners are 120 high and centred at 160 and 40, so at full size they span 100 to 220 and
    // -20 to 100: they meet at the edge without covering each other.
    campEngine.missionResult = MakeBanner("MissionResultBanner", canvas, {"HEALED", "MADEIT"}, 160);
    campEngine.dragonTextAnimator = MakeBanner("DragonAsleepBanner", canvas, {"ASLEEP"}, 40);
}
