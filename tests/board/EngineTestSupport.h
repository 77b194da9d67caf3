#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/ObjectTestSupport.h"
#include "board/bubbles/BubbleManager.h"
#include "board/engine/CampEngine.h"
#include "board/engine/GridHighlight.h"
#include "board/merge/MergeBehaviour.h"
#include "data/CampGeometry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"

namespace enginetest {

// A board engine on a board of open cells, with a board camera, the merge rules, the bubbles and the input
// states installed, and pointer gestures aimed at cell centres.
class EngineFixture : public objecttest::ObjectFixture {
  protected:
    static constexpr int kWidth = 8;
    static constexpr int kHeight = 8;

    void SetUp() override {
        ObjectFixture::SetUp();
        MergeBehaviour::Register();
        engine::Input::Reset();
        engine::Input::SetScreenSize(540, 960);
        engine::GameObject* camObj = engine::GameObject::Create("Board Camera");
        camObj->transform()->SetPosition({2.0f, 2.0f, -10});
        camera = camObj->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(2.5f);
        engine::GameObject* highlightObj = engine::GameObject::Create("GridHighlight");
        highlight = highlightObj->AddComponent<GridHighlight>();
        for (const char* name : {"normal", "nonSwappable", "harvest"})
            highlight->listGuides.emplace_back(engine::GameObject::Create(name, highlightObj->transform()));
        highlight->Hide();
    }
    void TearDown() override {
        engine::Input::Reset();
        if (campEngine) engine::Object::DestroyImmediate(campEngine->gameObject());
        campEngine = nullptr;
        board = nullptr;
        BubbleManager::Release();
        ObjectFixture::TearDown();
    }

    // The engine with a board of open cells; `dead` cells need heal.
    void MakeEngine(std::vector<Vector2Int> dead = {}) {
        MakeBoard(kWidth, kHeight, std::move(dead));
        engine::GameObject* go = engine::GameObject::Create("CampEngine");
        campEngine = go->AddComponent<CampEngine>();
        campEngine->worldCamera = camera;
        campEngine->gridHighlight = highlight;
        board = camp.get();
        campEngine->_listCamp.push_back(std::move(camp));
        BubbleManager::Instance()->Initialize();
    }

    // Placed on the engine's board. The placeholder skins' colliders reach over neighbouring cells, so
    // presses here find objects through their cells.
    CampObjectBase* MakeAt(int chain, int level, int x, int y) {
        CampObjectBase* obj = Make(chain, level);
        EXPECT_NE(obj, nullptr);
        if (obj) {
            for (engine::Collider2D* collider :
                 obj->gameObject()->GetComponentsInChildren<engine::Collider2D>(true))
                collider->SetEnabled(false);
            EXPECT_TRUE(obj->AttachToCampCell(board->GetCell(x, y), true));
        }
        return obj;
    }

    // Window pixels of a cell's centre.
    engine::Vector2 CellPixel(int x, int y) const {
        const engine::Vector2 a = CampGeometry::vecX;
        const engine::Vector2 b = CampGeometry::vecY;
        const float fx = x + 0.5f, fy = y + 0.5f;
        const engine::Vector3 world{fx * a.x + fy * b.x - CampGeometry::_offset.x,
                                    fx * a.y + fy * b.y - CampGeometry::_offset.y, 0};
        const engine::Vector3 screen = camera->WorldToScreenPoint(world);
        return engine::Input::ScreenToWindow({screen.x, screen.y});
    }
    void Down(int x, int y) {
        engine::Input::InjectPointerDown(CellPixel(x, y));
        Step();
    }
    void MoveTo(int x, int y) {
        engine::Input::InjectPointerMove(CellPixel(x, y));
        Step();
    }
    void Up(int x, int y) {
        engine::Input::InjectPointerUp(CellPixel(x, y));
        Step();
    }
    // Press, hold `frames`, release: a tap when short.
    void Tap(int x, int y, int frames = 2) {
        Down(x, y);
        Step(frames);
        Up(x, y);
    }
    // Press on one cell, one move a frame through the cells on the way, release, and let the merge finish.
    void Drag(Vector2Int from, std::vector<Vector2Int> path, int settleFrames = 40) {
        Down(from.x, from.y);
        for (Vector2Int c : path) {
            MoveTo(c.x, c.y);
            Step();
        }
        Up(path.back().x, path.back().y);
        Step(settleFrames);
    }

    CampObjectBase* At(int x, int y) const {
        CampCell* cell = board->GetCell(x, y);
        return cell ? dynamic_cast<CampObjectBase*>(cell->campobject) : nullptr;
    }
    int IdAt(int x, int y) const {
        CampObjectBase* obj = At(x, y);
        return obj ? obj->ObjectID() : 0;
    }
    int Count(int objectID) const {
        int n = 0;
        for (const auto& ref : CampObjectManager::Instance()->_listCampObject)
            if (ref && !ref->IsTerminated() && ref->ObjectID() == objectID) ++n;
        return n;
    }
    int CountOnBoard(int objectID) const {
        int n = 0;
        for (const auto& ref : CampObjectManager::Instance()->_listCampObject)
            if (ref && !ref->IsTerminated() && ref->ObjectID() == objectID && ref->campcell() &&
                ref->campcell()->campobject == ref.Get())
                ++n;
        return n;
    }

    engine::Camera* camera = nullptr;
    GridHighlight* highlight = nullptr;
    CampEngine* campEngine = nullptr;
    Camp* board = nullptr;
};

}  // namespace enginetest
