// Frame cost of drawing 2,000 sprites and 200 texts into the headless surface, against the 16.7 ms budget.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <memory>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

constexpr double kBudgetMs = 1000.0 / 60.0;

void BM_DrawSpritesAndTexts(benchmark::State& state) {
    const int sprites = static_cast<int>(state.range(0));
    const int texts = static_cast<int>(state.range(1));
    World world;
    HeadlessBackend backend;
    if (!backend.Open(540, 960)) {
        state.SkipWithError("no headless renderer");
        return;
    }
    Input::SetScreenSize(540, 960);
    RenderSystem render(world, backend);

    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->transform()->SetPosition({0, 0, -10});
    camObj->AddComponent<Camera>()->SetOrthographicSize(8);
    auto texture = Texture::Solid(64, 64, 0xffffffffu, "cell");
    auto sprite = std::make_shared<Sprite>("cell", texture, 0, 0, 64, 64, 0.5f, 0.5f, 100.0f);
    for (int i = 0; i < sprites; ++i) {
        GameObject* go = GameObject::Create("Cell");
        go->transform()->SetPosition({(i % 40) * 0.23f - 4.5f, (i / 40) * 0.3f - 7.5f, 0});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(sprite);
        sr->SetSortingOrder(i % 7);
        sr->SetColor({0.5f + (i % 5) * 0.1f, 0.8f, 0.6f, 1});
        if (i % 10 == 0) {  // some dead land
            MaterialPropertyBlock block;
            block.SetFloat("_BnWAmount", 1);
            block.SetFloat("_GreyFactorR", 0.22f);
            block.SetFloat("_GreyFactorG", 0.45f);
            block.SetFloat("_GreyFactorB", 0.15f);
            sr->SetPropertyBlock(block);
        }
    }
    GameObject* canvasObj = GameObject::Create("Canvas");
    canvasObj->AddComponent<Canvas>();
    std::vector<Text*> labels;
    for (int i = 0; i < texts; ++i) {
        GameObject* go = GameObject::Create("Label", canvasObj->transform());
        auto* t = go->AddComponent<Text>();
        t->SetText(fmt::format("{} 코인 {}", i, i * 37));
        t->SetFontSize(24);
        t->rectTransform()->SetSizeDelta({170, 40});
        t->rectTransform()->SetAnchoredPosition({(i % 4) * 180.0f - 270, (i / 4) * 25.0f - 620});
        labels.push_back(t);
    }
    world.Step(1.0 / 60.0);  // warm caches

    int frame = 0;
    for (auto _ : state) {
        // A tenth of the texts change every frame, as counters do.
        for (int i = frame % 10; i < texts; i += 10)
            labels[i]->SetText(fmt::format("{} 코인 {}", i, frame));
        world.Step(1.0 / 60.0);
        ++frame;
    }
    state.counters["draw_calls"] = render.lastDrawCalls();
}

void ReportBudget(benchmark::State& state) {
    BM_DrawSpritesAndTexts(state);
}

BENCHMARK(ReportBudget)->Name("Frame/2000sprites_200texts")->Args({2000, 200})->Unit(benchmark::kMillisecond);
BENCHMARK(ReportBudget)->Name("Frame/500sprites_50texts")->Args({500, 50})->Unit(benchmark::kMillisecond);

// Prints each result as a share of the frame budget.
class BudgetReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            double ms = r.GetAdjustedRealTime();  // in the run's unit: milliseconds
            std::printf("%s: %.2f ms a frame = %.2f of the 16.7 ms budget\n", r.benchmark_name().c_str(), ms,
                        ms / kBudgetMs);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    BudgetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
