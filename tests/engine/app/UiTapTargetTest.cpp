/*
 * Checks that UiTapTarget::Find turns a button's name into a window point when a press there would
 * reach it, and otherwise says what stands in the way. The first test walks a table: it builds a
 * canvas with the button "Go", lets the row change the screen, compares the answer and destroys
 * the canvas again. The second covers two buttons of one name and a name nothing has.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/WorldFixture.h"
#include "engine/app/UiTapTarget.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace {

using namespace engine;

// A 540x960 window shows the 720x1280 canvas at 0.75 pixels per unit; canvas (0, 0) is window (270, 480).
class UiTapTargetTest : public engine::testing::WorldFixture {
  protected:
    // The event system is built from world(), so the base fixture sets up first; TearDown goes in
    // reverse.
    void SetUp() override {
        WorldFixture::SetUp();
        events = std::make_unique<EventSystem>(world());
    }
    void TearDown() override {
        events.reset();
        WorldFixture::TearDown();
    }

    // Relies on AddComponent<Image> leaving a RectTransform on the object: the pointer is used
    // unchecked.
    static GameObject* Panel(const char* name, Transform* parent, float x, float y, float w, float h) {
        GameObject* go = GameObject::Create(name, parent);
        go->AddComponent<Image>();
        auto* rt = go->GetComponent<RectTransform>();
        rt->SetSizeDelta({w, h});
        rt->SetAnchoredPosition({x, y});
        return go;
    }

    std::unique_ptr<EventSystem> events;
};

// Canvas y grows upwards, window y downwards: a button at y -700 lands at 480 + 700 * 0.75 = 1005,
// past the 960 pixel edge.
TEST_F(UiTapTargetTest, TapsOnlyWhatAPressAtItsCentreWouldReach) {
    struct Case {
        const char* name;
        // Builds the screen under the canvas; the button "Go" is made first, at canvas (x, y).
        float x, y;
        std::function<void(GameObject& canvas, GameObject& button)> build;
        const char* why;  // empty: tapped at its centre
    } cases[] = {
        {"a plain button", 0, 0, [](GameObject&, GameObject&) {}, ""},
        {"a child image takes the press for its button", 0, 0,
         [](GameObject&, GameObject& b) { Panel("Label", b.transform(), 0, 0, 50, 20); }, ""},
        {"not interactable", 0, 0,
         [](GameObject&, GameObject& b) { b.GetComponent<Button>()->SetInteractable(false); },
         "it is not interactable"},
        {"in a group that takes no input", 0, 0,
         [](GameObject& c, GameObject&) { c.AddComponent<CanvasGroup>()->SetInteractable(false); },
         "it is not interactable"},
        {"below the window", 0, -700, [](GameObject&, GameObject&) {},
         "its centre (270, 1005) is outside the 540x960 window"},
        {"scrolled out of a masked view", 0, 0,
         [](GameObject& c, GameObject& b) {
             // The view spans canvas y 200 to 400. An offset of -300 from its middle puts the
             // button back at y 0: still inside the window, but outside the mask.
             GameObject* view = Panel("Viewport", c.transform(), 0, 300, 400, 200);
             view->AddComponent<RectMask2D>();
             b.transform()->SetParent(view->transform(), false);
             b.GetComponent<RectTransform>()->SetAnchoredPosition({0, -300});
         },
         "its centre is clipped by the mask of \"Viewport\""},
        {"outside a scroll view without a mask", 0, 0,
         [](GameObject& c, GameObject& b) {
             // The same geometry with a ScrollRect instead of a mask: the button counts as out of
             // reach though no mask clips it.
             GameObject* view = Panel("Slots", c.transform(), 0, 300, 400, 200);
             view->AddComponent<ScrollRect>();
             b.transform()->SetParent(view->transform(), false);
             b.GetComponent<RectTransform>()->SetAnchoredPosition({0, -300});
         },
         "its centre lies outside the view of the scroll view \"Slots\""},
        {"under a popup's dim", 0, 0,
         [](GameObject& c, GameObject&) {
             // Popup itself has no image, so the reason names the child that takes the press, by
             // its path from the root.
             GameObject* popup = GameObject::Create("Popup", c.transform());
             popup->AddComponent<RectTransform>();
             Panel("Dim", popup->transform(), 0, 0, 720, 1280);
         },
         "it is covered by \"Canvas/Popup/Dim\""},
        {"its own image lets the press through", 0, 0,
         [](GameObject&, GameObject& b) { b.GetComponent<Image>()->SetRaycastTarget(false); },
         "nothing at its centre takes a press"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* button = Panel("Go", canvas->transform(), c.x, c.y, 200, 100);
        button->AddComponent<Button>();
        c.build(*canvas, *button);
        // A point outside the window, so a success that leaves it unwritten fails below.
        Vector2 window{-1, -1};
        std::string why;
        EXPECT_EQ(UiTapTarget::Find("Go", window, why), *c.why == 0);
        EXPECT_EQ(why, c.why);
        if (*c.why == 0) {
            EXPECT_FLOAT_EQ(window.x, 270);
            EXPECT_FLOAT_EQ(window.y, 480);
        }
        // The next row makes another "Go", so this one must be gone before Find looks the name up
        // again.
        GameObject::Destroy(canvas);
        Step();
    }
}

// The first "Go" takes no input, so the search must go on to the second, 200 units higher, which
// is 150 pixels up in the window. No object is called "Stop": that gives false with an empty
// reason, unlike a button that is blocked.
TEST_F(UiTapTargetTest, ATappableOneOfTheNameWinsAndNoneIsNamedWithoutReason) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    Panel("Go", canvas->transform(), 0, 0, 200, 100)->AddComponent<Button>()->SetInteractable(false);
    Panel("Go", canvas->transform(), 0, 200, 200, 100)->AddComponent<Button>();
    Vector2 window;
    std::string why;
    ASSERT_TRUE(UiTapTarget::Find("Go", window, why));
    EXPECT_FLOAT_EQ(window.y, 480 - 150);
    EXPECT_FALSE(UiTapTarget::Find("Stop", window, why));
    EXPECT_EQ(why, "");
}

}  // namespace
