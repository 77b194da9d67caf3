/*
 * Feeds pointer, key and text input to a canvas and checks which UI element reacts. Injected
 * pointer events take effect in the following Step(), where the EventSystem turns them into
 * clicks, drags and focus; Press, Release and Click wrap that inject-then-step pair. Test points
 * are canvas units from the centre and go through Window(), which assumes the 540x960 screen, so
 * tests that resize the screen put it back. The layout tests read scale factors and rectangles
 * directly, without input.
 */
#include <gtest/gtest.h>

#include "engine/WorldFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// A 540x960 screen shows the 720x1280 canvas at 0.75 pixels per unit.
class UiEventTest : public engine::testing::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        events = std::make_unique<EventSystem>(world());
        canvasObj = GameObject::Create("Canvas");
        canvas = canvasObj->AddComponent<Canvas>();
    }
    void TearDown() override {
        // The event system was built on the world, so it goes before the base fixture tears that
        // world down.
        events.reset();
        WorldFixture::TearDown();
    }

    // A raycast-target image centred at canvas point (x, y).
    GameObject* Panel(const char* name, float x, float y, float w, float h, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent ? parent : canvasObj->transform());
        go->AddComponent<Image>();
        // The RectTransform is not added here; it comes along with the Image, so the Image has to
        // be added first.
        auto* rt = go->GetComponent<RectTransform>();
        rt->SetSizeDelta({w, h});
        rt->SetAnchoredPosition({x, y});
        return go;
    }
    // The listener keeps the raw pointer, so the caller's counter must outlive the button.
    Button* ButtonAt(const char* name, float x, float y, int* clicks) {
        GameObject* go = Panel(name, x, y, 200, 100);
        auto* b = go->AddComponent<Button>();
        b->onClick().Add([clicks] { ++*clicks; });
        return b;
    }
    // Canvas point to window pixels (origin top-left).
    static Vector2 Window(float cx, float cy) { return {270 + cx * 0.75f, 480 - cy * 0.75f}; }
    // Press and release get a frame each, so the UI sees them as separate events.
    void Press(Vector2 w) {
        Input::InjectPointerDown(w);
        Step();
    }
    void Release(Vector2 w) {
        Input::InjectPointerUp(w);
        Step();
    }
    void Click(Vector2 down, Vector2 up) {
        Press(down);
        // A move is sent just when the points differ, so a click in place contains no pointer
        // movement at all.
        if (!(up == down)) {
            Input::InjectPointerMove(up);
            Step();
        }
        Release(up);
    }

    std::unique_ptr<EventSystem> events;
    GameObject* canvasObj = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(UiEventTest, CanvasScalesTheReferenceSizeToTheScreen) {
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.75f);
    EXPECT_FLOAT_EQ(canvas->size().x, 720);
    EXPECT_FLOAT_EQ(canvas->size().y, 1280);
    Input::SetScreenSize(1080, 1920);
    // 1080 / 720 = 1.5: doubling both screen sides doubles the scale and leaves the canvas size in
    // units unchanged.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.5f);
    Input::SetScreenSize(540, 960);
}

// A canvas that fits its reference keeps the whole reference size on screen, in wide and tall windows alike.
TEST_F(UiEventTest, AFittingCanvasKeepsTheReferenceOnScreen) {
    canvas->SetFitReference(true);
    // The scale is the smaller of width / 720 and height / 1280, and the size is the screen
    // divided by it. For 768x1024 the ratios are 1.067 and 0.8, so 0.8 wins and the canvas is 768
    // / 0.8 = 960 by 1280 units.
    struct Case {
        int width, height;
        float scale;
        Vector2 size;
    } cases[] = {
        {540, 960, 0.75f, {720, 1280}},
        {1080, 960, 0.75f, {1440, 1280}},
        {540, 1200, 0.75f, {720, 1600}},
        {768, 1024, 0.8f, {960, 1280}},
    };
    for (const Case& c : cases) {
        Input::SetScreenSize(c.width, c.height);
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(canvas->size().x, c.size.x) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(canvas->size().y, c.size.y) << c.width << "x" << c.height;
    }
    Input::SetScreenSize(540, 960);
    canvas->SetFitReference(false);
}

TEST_F(UiEventTest, RectTransformPlacesByAnchorsPivotAndSize) {
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        Rect expected;  // in canvas units, origin at the centre
    };
    // The canvas spans -360..360 by -640..640. With both anchors on one point the size is
    // sizeDelta; with anchors apart, sizeDelta is added to the span between them. The last case
    // spans the full width: 720 + 0 wide and 100 high, with its pivot on its top edge at 640 - 10
    // = 630, so it starts at y 530.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {-50, -25, 100, 50}},
        {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {-350, -620, 100, 50}},
        {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {0, 0}, {260, 590, 100, 50}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {-350, -620, 700, 1240}},
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, 100}, {0, -10}, {-360, 530, 720, 100}},
    };
    for (const auto& c : cases) {
        GameObject* go = GameObject::Create("r", canvasObj->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchored);
        Rect r = rt->CanvasRect();
        EXPECT_FLOAT_EQ(r.x, c.expected.x);
        EXPECT_FLOAT_EQ(r.y, c.expected.y);
        EXPECT_FLOAT_EQ(r.width, c.expected.width);
        EXPECT_FLOAT_EQ(r.height, c.expected.height);
        // Reading the position back must give what was set, whatever the anchors and pivot.
        EXPECT_FLOAT_EQ(rt->anchoredPosition().x, c.anchored.x);
        EXPECT_FLOAT_EQ(rt->anchoredPosition().y, c.anchored.y);
    }
}

TEST_F(UiEventTest, ButtonClicksOnPressAndReleaseInsideItsRectOnly) {
    struct Case {
        const char* what;
        Vector2 down, up;
        int clicks;
    };
    // The button covers -100..100 by -50..50, so (95, 45) is just inside and (150, 0) is outside.
    // Press and release may be at different points as long as both hit the button.
    const Case cases[] = {
        {"inside", Window(0, 0), Window(0, 0), 1},
        {"near the corner", Window(95, 45), Window(-95, -45), 1},
        {"outside", Window(150, 0), Window(150, 0), 0},
        {"press inside, release outside", Window(0, 0), Window(0, 300), 0},
        {"press outside, release inside", Window(0, 300), Window(0, 0), 0},
    };
    int clicks = 0;
    ButtonAt("Play", 0, 0, &clicks);
    Step();
    for (const auto& c : cases) {
        clicks = 0;
        Click(c.down, c.up);
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
}

// A button that slides away under a resting pointer still gets its click, unless another button
// has taken its place or the pointer itself moved.
TEST_F(UiEventTest, AStillPointerClicksAButtonThatMovedFromUnderIt) {
    struct Case {
        const char* what;
        Vector2 moveTo;     // where the button goes between press and release (canvas)
        bool otherButton;   // another button lies under the pointer at the release
        float pointerMove;  // window pixels the pointer moves
        int clicks;
    } cases[] = {
        {"moved away, nothing under the pointer", {0, 300}, false, 0, 1},
        {"moved away, another button under the pointer", {0, 300}, true, 0, 0},
        {"moved away and the pointer dragged off", {0, 300}, false, 40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int clicks = 0, others = 0;
        Button* b = ButtonAt("Play", 0, 0, &clicks);
        Step();
        Press(Window(0, 0));
        b->GetComponent<RectTransform>()->SetAnchoredPosition(c.moveTo);
        Button* other = c.otherButton ? ButtonAt("Other", 0, 0, &others) : nullptr;
        // 40 pixels are about 53 canvas units, still within the button's old rect, so it is the
        // pointer's movement that costs the click here, not leaving that rect.
        Release({Window(0, 0).x + c.pointerMove, Window(0, 0).y});
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(others, 0);
        // Both buttons go before the next case, or a leftover one would lie under its pointer.
        GameObject::Destroy(b->gameObject());
        if (other) GameObject::Destroy(other->gameObject());
        Step();
    }
}

TEST_F(UiEventTest, NotInteractableButtonAndNonInteractableGroupDoNotClick) {
    int clicks = 0;
    Button* b = ButtonAt("Play", 0, 0, &clicks);
    b->SetInteractable(false);
    Click(Window(0, 0), Window(0, 0));
    EXPECT_EQ(clicks, 0);
    b->SetInteractable(true);
    // The group sits on the canvas object, an ancestor of the button, so this checks that its
    // setting reaches down the hierarchy.
    auto* group = canvasObj->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Click(Window(0, 0), Window(0, 0));
    EXPECT_EQ(clicks, 0);
    group->SetInteractable(true);
    Click(Window(0, 0), Window(0, 0));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventTest, TopmostElementTakesTheClickAndGroupsWithoutRaycastsLetItThrough) {
    int below = 0, above = 0;
    ButtonAt("Below", 0, 0, &below);
    Button* top = ButtonAt("Above", 0, 0, &above);  // later sibling: drawn over
    Click(Window(0, 0), Window(0, 0));
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);

    auto* group = top->gameObject()->AddComponent<CanvasGroup>();
    // The upper button is still drawn on top but no longer stops the pointer, so the click lands
    // on the one below.
    group->SetBlocksRaycasts(false);
    Click(Window(0, 0), Window(0, 0));
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);

    // A plain image over the button catches the press: nothing clicks.
    group->SetBlocksRaycasts(true);
    // The upper button is hidden so that the cover alone decides what happens to the press.
    top->gameObject()->SetActive(false);
    Panel("Cover", 0, 0, 400, 400);
    Click(Window(0, 0), Window(0, 0));
    EXPECT_EQ(below, 1);
    // Unless it is no raycast target.
    canvasObj->transform()->Find("Cover")->GetComponent<Image>()->SetRaycastTarget(false);
    Click(Window(0, 0), Window(0, 0));
    EXPECT_EQ(below, 2);
}

TEST_F(UiEventTest, HigherSortingCanvasIsOnTopAndRawPointerStaysReadable) {
    int low = 0, high = 0;
    ButtonAt("Low", 0, 0, &low);
    GameObject* second = GameObject::Create("Popup");
    second->AddComponent<Canvas>()->SetSortingOrder(5);
    GameObject* go = Panel("High", 0, 0, 200, 100, second->transform());
    go->AddComponent<Button>()->onClick().Add([&high] { ++high; });
    // Raising the first canvas to 10 puts it over the popup's 5, although the popup was created
    // later. Sorting order beats creation order.
    canvas->SetSortingOrder(10);
    Input::InjectPointerDown(Window(0, 0));
    Step();
    // A press taken by the UI is still visible to code that polls the input in the same frame.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 270);
    // The point is the screen's centre, so y is 480 whether counted from the top or the bottom.
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 480);
    EXPECT_TRUE(events->IsPointerOverGameObject());
    Release(Window(0, 0));
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 0);
}

TEST_F(UiEventTest, ClickOnAChildGoesToTheButtonAbove) {
    int clicks = 0;
    Button* b = ButtonAt("Play", 0, 0, &clicks);
    GameObject* label = GameObject::Create("Label", b->transform());
    label->AddComponent<Text>()->SetText("Play");
    // The label is stretched over the whole button, so the clicked point lies in both rects; the
    // click must still count once, on the button.
    label->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    label->GetComponent<RectTransform>()->SetSizeDelta({0, 0});
    Click(Window(10, 10), Window(10, 10));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventTest, ButtonDestroyingItselfOnClickIsSafe) {
    int clicks = 0;
    Button* b = ButtonAt("Close", 0, 0, &clicks);
    GameObject* go = b->gameObject();
    // The object is destroyed while its own click event is still calling listeners. The second
    // click then finds no button to hit.
    b->onClick().Add([go] { Object::Destroy(go); });
    Click(Window(0, 0), Window(0, 0));
    EXPECT_EQ(clicks, 1);
    Click(Window(0, 0), Window(0, 0));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventTest, SliderFollowsPressAndDrag) {
    GameObject* go = Panel("Volume", 0, 0, 400, 40);
    auto* slider = go->AddComponent<Slider>();
    GameObject* fill = GameObject::Create("Fill", go->transform());
    auto* fillRt = fill->AddComponent<RectTransform>();
    // The fill spans the slider through its anchors; the slider shows its value by moving
    // anchorMax.x, so 0.75 fills three quarters.
    fillRt->SetAnchors({0, 0}, {1, 1});
    slider->SetFillRect(fillRt);
    std::vector<float> heard;
    slider->onValueChanged().Add([&heard](float v) { heard.push_back(v); });
    Press(Window(100, 0));  // 3/4 along
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    EXPECT_FLOAT_EQ(fillRt->anchorMax().x, 0.75f);
    Input::InjectPointerMove(Window(-300, 0));  // past the left end
    Step();
    // The slider spans -200..200, so -300 lies 100 units outside. The drag keeps control beyond
    // the rect and the value clamps to 0.
    EXPECT_FLOAT_EQ(slider->value(), 0);
    Release(Window(-300, 0));
    slider->SetWholeNumbers(true);
    slider->SetMaxValue(10);
    slider->SetValue(3.6f);
    EXPECT_FLOAT_EQ(slider->value(), 4);
    // Exactly three notifications: the press, the drag to 0, and 3.6 rounded to 4. The release and
    // the changes of range and rounding left the value at 0 and so stay silent.
    EXPECT_EQ(heard, (std::vector<float>{0.75f, 0, 4}));
}

TEST_F(UiEventTest, InputFieldTakesTypedTextWhileFocused) {
    GameObject* go = Panel("Name", 0, 0, 400, 60);
    auto* field = go->AddComponent<InputField>();
    GameObject* label = GameObject::Create("Text", go->transform());
    auto* text = label->AddComponent<Text>();
    field->SetTextComponent(text);
    field->SetCharacterLimit(4);
    std::vector<std::string> ended;
    field->onEndEdit().Add([&ended](const std::string& s) { ended.push_back(s); });

    // Nothing has the focus yet, so the text is dropped rather than kept for later.
    events->SubmitText("ignored");
    EXPECT_EQ(field->text(), "");
    Click(Window(0, 0), Window(0, 0));
    ASSERT_TRUE(field->isFocused());
    events->SubmitText("가나");
    events->SubmitText("다라마");
    // The limit counts characters, not bytes: two are in, three more arrive, and the last one is
    // cut off.
    EXPECT_EQ(field->text(), "가나다라");
    EXPECT_EQ(text->text(), "가나다라");
    Input::InjectKey(KeyCode::Backspace, true);
    Step();
    Input::InjectKey(KeyCode::Backspace, false);
    Step();
    // Backspace removes one whole character, though it takes several bytes in UTF-8.
    EXPECT_EQ(field->text(), "가나다");
    Click(Window(0, 400), Window(0, 400));  // elsewhere
    EXPECT_FALSE(field->isFocused());
    // Clicking elsewhere ends the edit and reports the final text once.
    EXPECT_EQ(ended, std::vector<std::string>{"가나다"});
}

TEST_F(UiEventTest, ScrollViewDragsItsContentWithinBoundsAndCancelsTheClick) {
    GameObject* view = Panel("View", 0, 0, 400, 400);
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = GameObject::Create("Content", view->transform());
    auto* crt = content->AddComponent<RectTransform>();
    crt->SetAnchors({0.5f, 1}, {0.5f, 1});
    crt->SetPivot({0.5f, 1});
    // The content is 1000 high in a 400 high view, which leaves 600 units to scroll. Both share
    // their top edge at the start, which is normalized y 1.
    crt->SetSizeDelta({400, 1000});
    scroll->SetContent(crt);
    int clicks = 0;
    GameObject* item = Panel("Item", 0, -100, 200, 100, content->transform());
    // Panel() leaves the item on its default anchors; they move to the content's top edge, and the
    // position is set again relative to it.
    item->GetComponent<RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
    item->GetComponent<RectTransform>()->SetAnchoredPosition({0, -100});
    item->AddComponent<Button>()->onClick().Add([&clicks] { ++clicks; });
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1);

    // Drag up by 200 canvas units (150 px) from the item.
    Vector2 start = Window(0, 100);
    Press(start);
    for (int i = 1; i <= 5; ++i) {
        // Window y grows downwards, so subtracting drags up: 5 moves of 30 px make 150 px, or 200
        // canvas units.
        Input::InjectPointerMove({start.x, start.y - 30.0f * i});
        Step();
    }
    Release({start.x, start.y - 150});
    // The pointer started on the item's button, but once the press became a drag it no longer
    // counts as a click.
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(crt->anchoredPosition().y, 200);
    EXPECT_NEAR(scroll->normalizedPosition().y, 1 - 200.0f / 600.0f, 1e-4);

    // Far past the end: clamped.
    scroll->SetNormalizedPosition({0, 0});
    EXPECT_FLOAT_EQ(crt->anchoredPosition().y, 600);
    Press(Window(0, 0));
    // The content already stands at its lower end, so dragging up by another 500 units must not
    // move it past 600.
    Input::InjectPointerMove(Window(0, 500));
    Step();
    Release(Window(0, 500));
    EXPECT_FLOAT_EQ(crt->anchoredPosition().y, 600);

    // What is scrolled out of the viewport cannot be pressed while the mask is on.
    crt->SetAnchoredPosition({0, 400});  // the item's centre is now 300 above the viewport's top
    Click(Window(0, 500), Window(0, 500));
    EXPECT_EQ(clicks, 0);
    // The same point now hits the item, which shows that the mask alone had blocked the press.
    view->GetComponent<RectMask2D>()->SetEnabled(false);
    Click(Window(0, 500), Window(0, 500));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
