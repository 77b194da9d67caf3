/*
 * Supplies the fixture for board object tests: a reset data layer, a small design catalogue, an
 * object factory, a grid of cells and behaviours that record the calls they get. SetUp empties the
 * shared singletons, then a test calls Catalogue, which sets the factory, and MakeBoard, which
 * creates the camp. Make depends on the first and MakeAt on both. Probes registered through Probe
 * write to one journal, reached through a static pointer that the fixture sets and clears, so the
 * order of calls across several behaviours can be compared as one list.
 */
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardServices.h"
#include "board/Camp.h"
#include "board/CampCell.h"
#include "board/engine/CampEngine.h"
#include "board/objects/CampObjectBase.h"
#include "board/objects/CampObjectFactory.h"
#include "board/objects/CampObjectManager.h"
#include "board/objects/CampPoolManager.h"
#include "board/objects/ObjectBehaviour.h"
#include "content/BoardCurves.h"
#include "content/BoardObjectTemplates.h"
#include "data/DataTestSupport.h"
#include "data/Utils.h"
#include "data/registries/AssetManager.h"
#include "data/saves/CampCellData.h"
#include "data/saves/CampObjectData.h"
#include "data/saves/CampObjectDataContainer.h"
#include "engine/tween/TweenManager.h"

namespace objecttest {

// A behaviour that records what its host forwards, and acts on a tap as told.
class ProbeBehaviour : public ObjectBehaviour {
  public:
    // Static because makers create probes from inside the object code, where the fixture's vector
    // cannot be passed in. It points at a fixture member, so it has to be null again before that
    // fixture is destroyed.
    static inline std::vector<std::string>* journal = nullptr;
    // Prefix of the journal entries: kind "harvest" notes "harvest:spawn". The maker fills it in
    // after AddComponent returns.
    std::string kind;
    bool removeOnInit = false;
    // Probe does not set this one; a test sets it on the instance.
    bool removeOnSpawn = false;
    bool tapResult = true;
    bool tapable = true;
    bool remain = true;
    // Keeps the latest tint only, as SetSkinColor writes no journal entry; -1 stands until the
    // first call.
    SkinColorType lastTint = static_cast<SkinColorType>(-1);

    void Initialize(CampObjectBase* host) override {
        ObjectBehaviour::Initialize(host);
        // Noted before Remove, so a probe that takes itself away still leaves its "init" entry.
        Note("init");
        if (removeOnInit) Remove();
    }
    void OnSpawn() override {
        Note("spawn");
        if (removeOnSpawn) Remove();
    }
    void OnDespawn() override { Note("despawn"); }
    void SetSkinColor(SkinColorType type) override { lastTint = type; }
    void OnTapAction(std::function<void(bool)> onResult) override {
        Note("tap");
        // Answers before returning, so the result of a tap is known as soon as the call ends.
        onResult(tapResult);
    }
    bool IsTapable() const override { return tapable; }
    void UpdateImages() override { Note("images"); }
    void CheckShrinking() override { Note("shrink"); }
    void ResumeCharing() override { Note("resume"); }
    bool IsRemain() const override { return remain; }

  private:
    void Note(const char* what) {
        if (journal) journal->push_back(kind + ":" + what);
    }
};

// One design row of a board object.
struct Row {
    int chain;
    int level;
    int sizeType = 1;
    int consumeType = 0;
    bool charge = false;
    bool spawn = false;
    bool harvest = false;
    // Belongs to the chain, as consumeType does: the value of the chain's first row counts and
    // later rows' values are ignored.
    int totalChain = 5;
    int mergeResult = 0;
};

// The data layer with saves loaded, a catalogue of the given rows, the object templates, and a board.
class ObjectFixture : public DataFixture {
  protected:
    // The singletons outlive a test, so they are emptied here as well as in TearDown. Templates
    // and curves are registered before AssetManager and DataManager initialize.
    void SetUp() override {
        DataFixture::SetUp();
        engine::TweenManager::Instance().Clear();
        engine::TweenManager::AttachTo(world());
        BoardServices::Current().Reset();
        CampObjectManager::Instance()->Reset();
        CampObjectBase::objectdict().clear();
        CampObjectBase::ClearBehaviourMakers();
        BoardObjectTemplates::Register();
        BoardCurves::Register();
        AssetManager::Instance()->Initialize();
        GameDataManager::Instance().Init(RawDataContainer());
        DataManager::Instance()->Initialize();
        ProbeBehaviour::journal = &journal;
    }
    void TearDown() override {
        // Cleared first, so notes made while the board comes down are dropped.
        ProbeBehaviour::journal = nullptr;
        // Unset before the camp is freed, so the engine keeps no pointer to it.
        CampEngine::SetActiveCamp(nullptr);
        camp.reset();
        BoardServices::Current().Reset();
        CampObjectManager::Instance()->Reset();
        CampObjectBase::ClearBehaviourMakers();
        CampObjectBase::objectdict().clear();
        GameDataManager::RegisterCurveDataContainer(std::nullopt);
        AssetManager::ClearContainers();
        GameDataManager::Instance().Init(RawDataContainer());
        engine::TweenManager::Instance().Clear();
        DataFixture::TearDown();
    }

    // Rows {1001, 1} and {1001, 2} give one chain spec and two general specs.
    void Catalogue(const std::vector<Row>& rows) {
        RawDataContainer raw;
        for (const Row& r : rows) {
            bool known = false;
            for (const Raw_ChainSpec& c : raw.listObjChain)
                known = known || c.chainID == r.chain;
            if (!known) raw.listObjChain.push_back({r.chain, r.totalChain, false, 1, "skin", r.consumeType});
            Raw_ObjectGeneralSpec g;
            g.objID = Utils::MakeObjectID(r.chain, r.level);
            g.sizeType = r.sizeType;
            g.mergeResult = r.mergeResult;
            g.harvestable = r.harvest;
            g.spawnable = r.spawn;
            g.farmable = r.charge;
            raw.listObjGeneral.push_back(g);
            if (r.charge) {
                // The charger's single outcome is its own ID, so no second catalogue row is
                // needed.
                Raw_ObjectTapSpec tap;
                tap.objID = g.objID;
                tap.maxChargeCount = 1;
                tap.minTime = 1;
                tap.maxTime = 2;
                tap.tapLimit = 1;
                tap.result = "1," + std::to_string(g.objID);  // a row that can roll nothing is refused
                raw.listCharge.push_back(tap);
            }
        }
        FreshSpecs().Initialize(raw);
        // Initialized after the specs hold the rows. Make dereferences this pointer, so Catalogue
        // has to run first.
        factory = CampObjectFactory::Instance();
        factory->Initialize();
    }

    // Behaviour kinds answered by probes; `removing` kinds remove themselves when attached.
    void Probe(const std::vector<std::string>& kinds, const std::vector<std::string>& removing = {}) {
        for (const std::string& kind : kinds) {
            bool remove = false;
            for (const std::string& r : removing)
                remove = remove || r == kind;
            // Captures copies, because the maker is called long after the loop variables are gone.
            CampObjectBase::RegisterBehaviour(kind, [kind, remove](engine::GameObject& go) {
                auto* probe = go.AddComponent<ProbeBehaviour>();
                probe->kind = kind;
                probe->removeOnInit = remove;
                return probe;
            });
        }
    }

    void MakeBoard(int width, int height, std::vector<Vector2Int> needHeal = {}) {
        // The size is set before the Camp is constructed.
        CampEngineConfig::WIDTH = width;
        CampEngineConfig::HEIGHT = height;
        camp = std::make_unique<Camp>(nullptr);
        camp->SetAllDisplayPositions();
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                bool heal = false;
                for (Vector2Int h : needHeal)
                    heal = heal || (h.x == x && h.y == y);
                records.emplace_back(1, x, y, heal, heal ? 3 : 0, false, false);
                camp->SetUserCell(records.back());
            }
        }
    }

    CampObjectBase* Make(int chain, int level) { return factory->Make(Utils::MakeObjectID(chain, level)); }
    // Failures are reported but do not stop the test: a failed make returns null, and a refused
    // attach still returns the object.
    CampObjectBase* MakeAt(int chain, int level, int x, int y) {
        CampObjectBase* obj = Make(chain, level);
        EXPECT_NE(obj, nullptr);
        if (obj) {
            EXPECT_TRUE(obj->AttachToCampCell(camp->GetCell(x, y), true));
        }
        return obj;
    }
    // The cast is unchecked, so the slot must hold a behaviour made by Probe.
    static ProbeBehaviour* ProbeOf(CampObjectBase* obj, CampObjectBase::BehaviourSlot slot) {
        return static_cast<ProbeBehaviour*>(obj->Behaviour(slot));
    }
    static size_t SavedObjects() { return DataManager::ObjectData()->listObjects.size(); }

    CampObjectFactory* factory = nullptr;
    std::unique_ptr<Camp> camp;
    // A list, so the reference given to SetUserCell stays valid while later records are appended.
    std::list<CampCellData> records;
    std::vector<std::string> journal;
};

}  // namespace objecttest
