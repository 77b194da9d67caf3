/*
 * Follows a sale from the description bar to the player's coins over a real board with two
 * objects. The button module is given an object, its sell or trash button opens the shared sell
 * popup, and confirming there removes the object and pays its price. The point to keep is that the
 * popup stays with the object it was opened for, whatever the module is given afterwards.
 */
#include <gtest/gtest.h>

#include "board/ObjectTestSupport.h"
#include "content/HudTemplates.h"
#include "content/PopupCommonTemplate.h"
#include "data/saves/BasicUserDataContainer.h"
#include "data/saves/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "framework/E_Resource.h"
#include "framework/PopupManager.h"
#include "ui/PopupObjectSell.h"
#include "ui/UIDescriptionBar_Module_Buttons.h"

namespace {

using objecttest::ObjectFixture;

constexpr int kFlower = 1102;

// The description bar's buttons over a real board: two flowers, the sell popup from its template.
class SellFlowTest : public ObjectFixture {
  protected:
    void SetUp() override {
        ObjectFixture::SetUp();
        HudTemplates::Register();
        Catalogue({{kFlower, 1}, {kFlower, 2}});
        MakeBoard(4, 4);
        shown = MakeAt(kFlower, 1, 0, 0);
        other = MakeAt(kFlower, 2, 1, 0);
        ASSERT_TRUE(shown && other);
        // The prices differ so that the coin total tells which flower was sold: 100 becomes 125
        // for this one and 140 for the other.
        shown->_objectSpec.price = 25;
        other->_objectSpec.price = 40;
        module = engine::GameObject::Create("Buttons")->AddComponent<UIDescriptionBar_Module_Buttons>();
        user = DataManager::UserData();
        user->SetCoin(100);
    }
    void TearDown() override {
        // The popup goes before the board whose objects it may still refer to.
        if (PopupManager::HasInstance())
            engine::Object::DestroyImmediate(PopupManager::Instance()->gameObject());
        ObjectFixture::TearDown();
    }
    // Get() looks the popup up without opening it, so the result may be one that is closed. A test
    // that depends on it being open has to check activeSelf() as well.
    PopupObjectSell* OpenSell(CampObjectBase& object) {
        module->SetButtonsForObject(object);
        module->OnBtnSell();
        return PopupManager::Instance()->Get<PopupObjectSell>(Vornalis::E_Resource::PopupObjectSell);
    }

    // Both are still read after a sale, when IsTerminated() is asked of them.
    CampObjectBase* shown = nullptr;
    CampObjectBase* other = nullptr;
    UIDescriptionBar_Module_Buttons* module = nullptr;
    BasicUserDataContainer* user = nullptr;
};

TEST_F(SellFlowTest, ConfirmSellsTheObjectShownEvenWhenAnotherWasSelectedUnderThePress) {
    PopupObjectSell* popup = OpenSell(*shown);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    size_t before = SavedObjects();
    // The press on the popup's button lands over another object, which the board selects.
    module->SetButtonsForObject(*other);
    popup->OnButtonSell();
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_TRUE(shown->IsTerminated());
    EXPECT_FALSE(other->IsTerminated());
    // The 25 of the object shown is added to the 100 set up, although the module now refers to the
    // flower worth 40.
    EXPECT_EQ(user->coin(), 125);
    EXPECT_EQ(SavedObjects(), before - 1);
}

TEST_F(SellFlowTest, NothingIsSoldWhenTheShownObjectIsGoneOrThePlayerCancels) {
    struct Case {
        const char* name;
        bool removeFirst;
        bool cancel;
    };
    const Case cases[] = {{"removed meanwhile", true, false}, {"cancelled", false, true}};
    for (const Case& c : cases) {
        user->SetCoin(100);
        PopupObjectSell* popup = OpenSell(*shown);
        ASSERT_NE(popup, nullptr) << c.name;
        if (c.removeFirst) shown->Terminate();
        // Counted after the removal, so the record that Terminate() may take away is not blamed on
        // the popup.
        size_t before = SavedObjects();
        if (c.cancel)
            popup->OnButtonCancel();
        else
            popup->OnButtonSell();
        // Both routes close the popup without paying: a confirm finds its object gone, a cancel
        // never asks for the sale.
        EXPECT_EQ(user->coin(), 100) << c.name;
        EXPECT_EQ(SavedObjects(), before) << c.name;
        EXPECT_FALSE(other->IsTerminated()) << c.name;
        EXPECT_FALSE(popup->gameObject()->activeSelf()) << c.name;
    }
}

TEST_F(SellFlowTest, DiscardEarnsNothingAndAPriceOfMinusOneOffersNothing) {
    // An object priced at 0 goes through the trash button, but uses the same popup and the same
    // confirm method. It is removed and the coins stay at 100.
    shown->_objectSpec.price = 0;
    module->SetButtonsForObject(*shown);
    module->OnBtnTrash();
    auto* popup = PopupManager::Instance()->Get<PopupObjectSell>(Vornalis::E_Resource::PopupObjectSell);
    ASSERT_NE(popup, nullptr);
    popup->OnButtonSell();
    EXPECT_TRUE(shown->IsTerminated());
    EXPECT_EQ(user->coin(), 100);

    // With a price of -1 neither button may open anything. The popup was closed by the confirm
    // above, so it would be active again if one of them had.
    other->_objectSpec.price = -1;
    module->SetButtonsForObject(*other);
    module->OnBtnSell();
    module->OnBtnTrash();
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

}  // namespace
