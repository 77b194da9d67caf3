/*
 * Provides the common ground for tests of the board behaviours: a skin with all the parts they
 * look up and a fixture that runs them on a real board. A test first adds design rows with
 * Object() and then calls Build(), which loads the rows into the specs, starts the factory and
 * makes the board active. Quest events travel over EventManager into the raised list, where a test
 * can compare them.
 */
#pragma once

#include <string>
#include <vector>

#include "board/ObjectRecorder.h"
#include "board/ObjectTestSupport.h"
#include "board/behaviours/BoardBehaviours.h"
#include "board/engine/CampEngine.h"
#include "board/objects/BnWSpriteRenderer.h"
#include "board/objects/ObjectSkin.h"
#include "board/quests/EventManager.h"
#include "board/quests/QuestManager.h"
#include "data/saves/BasicUserDataContainer.h"
#include "data/saves/CampObjectData.h"
#include "data/saves/UserBehaviourDataContainer.h"
#include "data/tables/RawRows.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace behaviourtest {

// A skin with every part a behaviour looks up: an upper picture, three charge places, a lock, three egg
// pictures and the quest marks.
inline void BuildPartsSkin(engine::GameObject& root) {
    // Puts a renderer and its BnWSpriteRenderer on the same object and links the two by hand.
    auto bnwOn = [](engine::GameObject& go) {
        auto* view = go.AddComponent<engine::SpriteRenderer>();
        auto* bnw = go.AddComponent<BnWSpriteRenderer>();
        bnw->spriteRenderer = view;
        return bnw;
    };
    auto* skin = root.AddComponent<ObjectSkin>();
    skin->viewRenderer = bnwOn(root);
    bnwOn(*engine::GameObject::Create("imgUpper", root.transform()));
    engine::GameObject* charge = engine::GameObject::Create("pivotCharge", root.transform());
    // The children are named place0 to place2, counting from zero; the eggs below follow a
    // different pattern, "imgEgg (0)" to "imgEgg (2)".
    for (int i = 0; i < 3; ++i)
        engine::GameObject::Create("place" + std::to_string(i), charge->transform());
    engine::GameObject::Create("imgLock", root.transform());
    engine::GameObject* eggs = engine::GameObject::Create("pivotEggs", root.transform());
    for (int i = 0; i < 3; ++i)
        engine::GameObject::Create("imgEgg (" + std::to_string(i) + ")", eggs->transform());
    // Starts hidden, unlike the other parts.
    engine::GameObject::Create("imgInProgress", root.transform())->SetActive(false);
    engine::GameObject::Create("fxEventOccured", root.transform());
}

// The object fixture with the real behaviours, a catalogue built from raw rows, a board the behaviours
// place on, and the quest bus listening.
class BehaviourFixture : public objecttest::ObjectFixture {
  protected:
    static constexpr const char* SKIN = "part";

    void SetUp() override {
        ObjectFixture::SetUp();
        EventManager::Clear();
        BoardBehaviours::Register();
        std::vector<std::string> skins{std::string(AssetManager::UNKNOWN_SKIN)};
        // Registers part_1 to part_5, all built by the same function. Templates and names are in
        // place before AssetManager is initialised further down.
        for (int level = 1; level <= 5; ++level) {
            const std::string name = std::string(SKIN) + "_" + std::to_string(level);
            engine::Templates::Register(name, BuildPartsSkin);
            skins.push_back(name);
        }
        AssetManager::RegisterObjectSkinContainer(skins);
        AssetManager::Instance()->Initialize();
        QuestManager::Instance()->Initialize();
        objects = boardtest::ObjectRecorder::Install();
        // Quests go on to the bus so that the listener below sees them, while bubbles and the
        // start of skills are switched off.
        objects->questsToBus = true;
        objects->bubbles = false;
        objects->skillsStart = false;
        EventManager::AddEventListener(EventType::QUEST, [this](const BaseEvent& e) {
            // The cast relies on QUEST listeners being given nothing but QuestEvent objects.
            const auto& q = static_cast<const QuestEvent&>(e);
            raised.push_back({q.questType, q.questInfo.id});
        });
    }
    void TearDown() override {
        // The listener holds a pointer to this fixture, so the bus is cleared before the fixture
        // goes away.
        QuestManager::Release();
        EventManager::Clear();
        ObjectFixture::TearDown();
    }

    // A design row of an object of the given chain and level.
    Raw_ObjectGeneralSpec& Object(int chain, int level, int consumeType = 0) {
        // The chain row is added only the first time a chain is named, so consumeType has no
        // effect on later calls for the same chain.
        bool known = false;
        for (const Raw_ChainSpec& c : raw.listObjChain)
            known = known || c.chainID == chain;
        if (!known) raw.listObjChain.push_back({chain, 5, false, 1, SKIN, consumeType});
        Raw_ObjectGeneralSpec g;
        g.objID = Utils::MakeObjectID(chain, level);
        g.sizeType = 1;
        raw.listObjGeneral.push_back(g);
        // The reference points into a vector: finish changing the row before the next call of
        // Object(), which may move it.
        return raw.listObjGeneral.back();
    }
    static std::string Dice(int id) { return "1," + std::to_string(id); }

    void Build(int width = 8, int height = 8) {
        // Rows added to raw after this point are not in the specs until Build() runs again.
        FreshSpecs().Initialize(raw);
        factory = CampObjectFactory::Instance();
        factory->Initialize();
        // An existing board is kept, so a second call loads the rows anew but ignores width and
        // height.
        if (!camp) MakeBoard(width, height);
        CampEngine::SetActiveCamp(camp.get());
    }

    // The live objects of an object id.
    int Live(int objectID) const {
        int n = 0;
        // Empty references and objects already terminated can still be in the list and are not
        // counted.
        for (const auto& ref : CampObjectManager::Instance()->_listCampObject)
            if (ref && !ref->IsTerminated() && ref->ObjectID() == objectID) ++n;
        return n;
    }
    // Rebuilds a saved record (the board rebuild's load).
    CampObjectBase* LoadAt(CampObjectData record, int x, int y) {
        // The record is copied into the saved data first, and the object is loaded from that
        // stored copy and not from the argument.
        CampObjectData& saved = DataManager::ObjectData()->Add(record);
        CampObjectBase* obj = factory->Load(saved);
        // A failed load is reported but does not stop the test, so the caller may get null.
        EXPECT_NE(obj, nullptr);
        if (obj) {
            EXPECT_TRUE(obj->AttachToCampCell(camp->GetCell(x, y), true));
        }
        return obj;
    }
    static CampObjectData Record(int objectID) {
        CampObjectData r;
        r.objectID = objectID;
        return r;
    }
    static BasicUserDataContainer& User() { return *DataManager::UserData(); }

    struct Raised {
        QuestType type;
        int id;
        // Lets a test compare the raised list with an expected one in a single check.
        bool operator==(const Raised&) const = default;
    };
    RawDataContainer raw;
    std::vector<Raised> raised;
    std::shared_ptr<boardtest::ObjectRecorder> objects;
};

}  // namespace behaviourtest
