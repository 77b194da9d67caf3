/*
 * Drives the developer panel the way a user would: text goes into an input, the listener of a
 * button is invoked, and the outcome is read from the saved object records, the log or a recorder
 * of creature requests. The fixture builds the design data, then the board, then the panel,
 * because a summon needs both a known id and a live cell to land on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/CreatureRecorder.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "ui/ShopTestSupport.h"
#include "ui/UILobbyCheat.h"

namespace {

// The developer panel with its two inputs and three buttons over a live 3×3 board.
class LobbyCheatTest : public shoptest::BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        Design({5001});
        MakeOpenBoard(3, 3);
        creatures = boardtest::CreatureRecorder::Install();
        engine::GameObject* go = engine::GameObject::Create("UILobbyCheat");
        // The object stays inactive while components are added and fields assigned, which holds
        // back the panel's creation step until its inputs and buttons exist.
        go->SetActive(false);
        auto field = [go](const char* name) {
            return engine::GameObject::Create(name, go->transform())->AddComponent<engine::InputField>();
        };
        auto button = [go](const char* name) {
            return engine::GameObject::Create(name, go->transform())->AddComponent<engine::Button>();
        };
        cheat = go->AddComponent<UILobbyCheat>();
        cheat->inputObjectID = field("InputObjectID");
        cheat->inputCreatureID = field("InputCreatureID");
        cheat->btnSummonObject = button("ButtonSummonObject");
        cheat->btnSummonCreature = button("ButtonSummonCreature");
        cheat->btnClose = button("ButtonClose");
        // A listener bound before the panel's creation step is removed by it.
        cheat->btnSummonObject->onClick().Add([this] { ++stray; });
        // Activation lets the creation step run with all five references in place, after the stray
        // listener was bound.
        go->SetActive(true);
    }
    // Counts saved records, so a summon shows up here once it has reached the save data.
    int Objects() const { return static_cast<int>(DataManager::ObjectData()->listObjects.size()); }

    UILobbyCheat* cheat = nullptr;
    std::shared_ptr<boardtest::CreatureRecorder> creatures;
    int stray = 0;
};

TEST_F(LobbyCheatTest, OnlyAKnownIdWithRoomOnTheBoardSummonsAnObject) {
    // Design() adds the level 1 tree whatever creature chains it is given, so this id is known to
    // the design data.
    const std::string tree = std::to_string(Utils::MakeObjectID(1001, 1));
    struct Case {
        const char* what;
        std::string text;
        bool fill;
        int added;
        const char* log;
    };
    // The text must be a number as a whole: a valid id followed by "x" fails like "abc".
    // 99999999999 is all digits but lies beyond the 32-bit limit of 2147483647, so it is reported
    // as not a number too.
    const Case cases[] = {
        {"not a number", "abc", false, 0, "is not a number"},
        {"empty", "", false, 0, "is not a number"},
        {"trailing text", tree + "x", false, 0, "is not a number"},
        {"too large", "99999999999", false, 0, "is not a number"},
        {"unknown id", "4242", false, 0, "no object 4242"},
        {"no empty cell", tree, true, 0, "no empty cell"},
        {"known id", tree, false, 1, nullptr},
    };
    for (const Case& c : cases) {
        // Filling comes before the count is taken, so the filler trees are not mistaken for a
        // summoned object.
        if (c.fill) FillBoard();
        const int before = Objects();
        cheat->inputObjectID->SetText(c.text);
        engine::LogCapture capture;
        cheat->btnSummonObject->onClick()();
        EXPECT_EQ(Objects() - before, c.added) << c.what;
        if (c.log) {
            EXPECT_TRUE(capture.Contains(c.log)) << c.what;
        }
        // The next case expects a summon to succeed, so the cells have to be emptied again first.
        if (c.fill) {
            for (const auto& cell : campEngine->camp()->Cells())
                if (auto* obj = dynamic_cast<CampObjectBase*>(cell->campobject)) obj->Terminate();
            Step(1);
        }
    }
    // One press per case went through the button, so a surviving early listener would have raised
    // this count.
    EXPECT_EQ(stray, 0);
}

TEST_F(LobbyCheatTest, ACreatureIdMustBeADecimalNumber) {
    // An empty list means that no creature was requested. The hexadecimal form is turned down
    // although it is a valid literal in C++, while a leading plus sign is accepted and "+7" asks
    // for creature 7.
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"12x", {}}, {" ", {}}, {"0x10", {}}, {"605001", {605001}}, {"+7", {7}}};
    for (const auto& [text, expected] : cases) {
        creatures->testCreatures.clear();
        cheat->inputCreatureID->SetText(text);
        cheat->btnSummonCreature->onClick()();
        EXPECT_EQ(creatures->testCreatures, expected) << text;
    }
}

TEST_F(LobbyCheatTest, CloseHidesThePanel) {
    cheat->Show();
    cheat->btnClose->onClick()();
    EXPECT_FALSE(cheat->gameObject()->activeSelf());
}

}  // namespace
