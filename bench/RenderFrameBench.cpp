// Frame cost of a full board drawn into the headless 540x960 surface, against the 16.7 ms budget: about
// 1,470 slanted tiles in two seasons, 1,000 objects of mixed skins, 50 dragons and 20 gauges (two sprites
// and a label each), with every sprite a sub-rectangle of 2048x2048 atlas pages. Cases: idle, panning and
// zooming. Counters: budget (share of the frame budget; budget_cpu the same in the thread's processor
// time), allocs (operator new calls a frame), bakes
// (software copies made while measuring, after one whole cycle of the motion), first_cycle_bakes and
// first_cycle_budget (the copies made in that first cycle, and its frames' share of the budget), draws
// (draw calls of the last frame), culled (sprites outside the view).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "bench/BudgetReporter.h"
#include "bench/CountingAllocator.h"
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

constexpr int kColumns = 35, kRows = 42;  // 1,470 cells
constexpr int kObjects = 1000, kDragons = 50, kGauges = 20;
constexpr int kObjectSkins = 60, kDragonSkins = 10;
constexpr float kCellW = 1.28f, kCellH = 0.64f;  // world units of a tile (128x64 pixels at 100 per unit)

// Chosen once per registered case and read by the `move` lambda and by the length of the first
// cycle. Idle leaves the camera alone.
enum class Motion { Idle, Panning, Zooming };

// A 2048x2048 page, transparent but for the sprites cut from it.
std::shared_ptr<Texture> Page(const char* name) {
    // In this format a pixel is one 32-bit value, 0xAARRGGBB, which is why the painters below can
    // write whole uint32_t values.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2048, 2048, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0);
    return Texture::FromSurface(s, name);
}

// The pitch counts bytes, so the offset is added to a byte pointer before the cast to pixels. The
// caller keeps y and the column within the page, as nothing is checked here.
uint32_t* Row(const Texture& page, int y) {
    SDL_Surface* s = page.Surface();
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
}

// A slanted tile: a diamond with a darker rim, transparent corners.
std::shared_ptr<Sprite> Tile(const std::shared_ptr<Texture>& page, const char* name, int x, int y,
                             uint32_t rgb) {
    for (int py = 0; py < 64; ++py)
        for (int px = 0; px < 128; ++px) {
            // Distance from the centre in half-widths plus half-heights, so 1 is the edge of the
            // diamond. Pixel (0, 0) gives about 1.98 and is transparent; pixel (1, 31) gives 0.99
            // and falls in the rim, which starts above 0.9.
            float d = std::fabs(px - 63.5f) / 64.0f + std::fabs(py - 31.5f) / 32.0f;
            // The shift halves all three channels at once and the mask drops the bit each one
            // passes to its neighbour: 0x6fbf4f becomes 0x375f27.
            uint32_t c = d > 1.0f ? 0u : (d > 0.9f ? 0xff000000u | (rgb >> 1 & 0x7f7f7f) : 0xff000000u | rgb);
            Row(*page, y + py)[x + px] = c;
        }
    return std::make_shared<Sprite>(name, page, x, y, 128, 64, 0.5f, 0.5f, 100.0f);
}

// A round silhouette of one colour.
std::shared_ptr<Sprite> Blob(const std::shared_ptr<Texture>& page, const std::string& name, int x, int y,
                             int size, uint32_t rgb) {
    float r = size * 0.5f;
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            // Measured from pixel centres, which keeps the disc symmetric. At size 64, pixel (0,
            // 32) gives 992.5 against 1024 and is inside; pixel (0, 0) gives 1984.5 and is
            // outside. Outside pixels are written as 0, so the square of one blob must not overlap
            // another sprite on the page.
            float dx = px + 0.5f - r, dy = py + 0.5f - r;
            bool in = dx * dx + dy * dy <= r * r;
            Row(*page, y + py)[x + px] = in ? 0xff000000u | rgb : 0u;
        }
    return std::make_shared<Sprite>(name, page, x, y, size, size, 0.5f, 0.2f, 100.0f);
}

std::shared_ptr<Sprite> Bar(const std::shared_ptr<Texture>& page, const char* name, int x, int y,
                            uint32_t rgb) {
    for (int py = 0; py < 16; ++py)
        for (int px = 0; px < 100; ++px)
            Row(*page, y + py)[x + px] = 0xff000000u | rgb;
    // The pivot is on the left edge, so scaling a bar in x shortens it from the right, as a gauge
    // fill needs.
    return std::make_shared<Sprite>(name, page, x, y, 100, 16, 0.0f, 0.5f, 100.0f);
}

Vector3 CellCentre(int col, int row) {
    float x = (col - row) * kCellW * 0.5f;
    float y = (col + row) * kCellH * 0.5f - (kColumns + kRows) * kCellH * 0.25f;
    return {x, y, 0};
}

MaterialPropertyBlock Grey() {
    MaterialPropertyBlock block;
    block.SetFloat("_BnWAmount", 1);
    block.SetFloat("_GreyFactorR", 0.22f);
    block.SetFloat("_GreyFactorG", 0.45f);
    block.SetFloat("_GreyFactorB", 0.15f);
    return block;
}

void BM_Board(benchmark::State& state, Motion motion) {
    World world;
    HeadlessBackend backend;
    // Skipping with an error and returning before the loop reports the case as failed instead of
    // timing a frame that draws nothing.
    if (!backend.Open(540, 960)) {
        state.SkipWithError("no headless renderer");
        return;
    }
    Input::SetScreenSize(540, 960);
    // Declared after the world and the backend it refers to, so it is destroyed before them.
    RenderSystem render(world, backend);

    auto tiles = Page("tiles"), objects = Page("objects"), creatures = Page("creatures");
    std::shared_ptr<Sprite> seasons[2] = {Tile(tiles, "DefaultGrid0", 0, 0, 0x6fbf4f),
                                          Tile(tiles, "WinterGrid0", 128, 0, 0xdfe8f0)};
    std::vector<std::shared_ptr<Sprite>> skins, dragons;
    for (int i = 0; i < kObjectSkins; ++i) {
        // Each channel lies between 0x40 and 0xff, so no skin is near black. Skin 1, for example,
        // is 0x75a15f.
        uint32_t rgb =
            (0x40 + (i * 53) % 0xc0) << 16 | (0x40 + (i * 97) % 0xc0) << 8 | (0x40 + (i * 31) % 0xc0);
        // Sixteen to a row, 120 pixels apart. The largest blob is 104 pixels, so neighbours never
        // touch, and the last column ends at 1904, inside the page.
        skins.push_back(
            Blob(objects, fmt::format("skin_{}", i), (i % 16) * 120, (i / 16) * 120, 64 + (i % 5) * 10, rgb));
    }
    // From the fifth dragon on, the red sum passes 0xff. The carry lands in the alpha bits, which
    // Blob sets in full anyway, so the sprite stays opaque and only its red wraps round.
    for (int i = 0; i < kDragonSkins; ++i)
        dragons.push_back(
            Blob(creatures, fmt::format("dragon_{}", i), i * 140, 0, 128, 0xc04040u + i * 0x101010u));
    auto gaugeBack = Bar(creatures, "gauge_back", 0, 300, 0x303030),
         gaugeFill = Bar(creatures, "gauge_fill", 0, 320, 0x40d040);

    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform()->SetPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->SetOrthographicSize(6.4f);
    // Sprites with the same sorting order are ordered along y, so the renderer has real sorting to
    // do among the overlapping objects.
    cam->SetTransparencySortMode(TransparencySortMode::CustomAxis);
    cam->SetTransparencySortAxis({0, 1, 0});

    GameObject* board = GameObject::Create("Board");
    GameObject* grid = GameObject::Create("Grid", board->transform());
    GameObject* things = GameObject::Create("Objects", board->transform());
    const MaterialPropertyBlock grey = Grey();
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col) {
            GameObject* cell = GameObject::Create("Cell", grid->transform());
            cell->transform()->SetLocalPosition(CellCentre(col, row));
            auto* sr = cell->AddComponent<SpriteRenderer>();
            // The integer division gives 38, so cells whose column and row add up to 37 or less
            // take the first season and the others the second.
            sr->SetSprite(seasons[col + row < (kColumns + kRows) / 2 ? 0 : 1]);
            // Picks one cell in every ten along a row: columns 0, 10, 20 and 30 in row 0, then 1,
            // 11, 21 and 31 in row 1.
            if ((col * 7 + row * 3) % 10 == 0) sr->SetPropertyBlock(grey);  // dead land
        }
    // A fixed seed lays the same scene for each case, so their figures can be compared. The
    // dragons draw from the same sequence after the objects, so changing kObjects moves them too.
    std::srand(7);
    for (int i = 0; i < kObjects; ++i) {
        GameObject* go = GameObject::Create("Object", things->transform());
        go->transform()->SetLocalPosition(CellCentre(std::rand() % kColumns, std::rand() % kRows));
        float level = 0.8f + (i % 5) * 0.1f;
        go->transform()->SetLocalScale({level, level, 1});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(skins[static_cast<size_t>(i % kObjectSkins)]);
        sr->SetSortingOrder(10);
        if (i % 20 == 0) sr->SetPropertyBlock(grey);
    }
    for (int i = 0; i < kDragons; ++i) {
        GameObject* go = GameObject::Create("Dragon", things->transform());
        go->transform()->SetLocalPosition(CellCentre(std::rand() % kColumns, std::rand() % kRows));
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(dragons[static_cast<size_t>(i % kDragonSkins)]);
        sr->SetSortingOrder(20);
        sr->SetFlipX(i % 2 == 1);
    }
    GameObject* canvasObj = GameObject::Create("Canvas");
    canvasObj->AddComponent<Canvas>();
    for (int i = 0; i < kGauges; ++i) {
        // Five columns by four rows of gauges, from cell (12, 14) to cell (20, 23), which keeps
        // them near the middle of the board.
        Vector3 at = CellCentre(12 + (i % 5) * 2, 14 + (i / 5) * 3);
        GameObject* gauge = GameObject::Create("Gauge", board->transform());
        gauge->transform()->SetLocalPosition(at);
        GameObject* back = GameObject::Create("Back", gauge->transform());
        back->AddComponent<SpriteRenderer>()->SetSprite(gaugeBack);
        back->GetComponent<SpriteRenderer>()->SetSortingOrder(30);
        GameObject* fill = GameObject::Create("Fill", gauge->transform());
        // Runs from 0.2 to 0.96 of the full width, so the fill never reaches past its back. Its
        // order of 31 puts it above the back's 30.
        fill->transform()->SetLocalScale({0.2f + i * 0.04f, 1, 1});
        fill->AddComponent<SpriteRenderer>()->SetSprite(gaugeFill);
        fill->GetComponent<SpriteRenderer>()->SetSortingOrder(31);
        GameObject* label = GameObject::Create("Label", canvasObj->transform());
        auto* text = label->AddComponent<Text>();
        text->SetText(fmt::format("{}:{:02}", i % 3, (i * 7) % 60));
        text->SetFontSize(22);
        // Worked out once, with the camera still at its starting place and size, so the camera
        // must be set up before this loop. `move` does not touch the labels.
        Vector3 screen = cam->WorldToScreenPoint(at);
        text->rectTransform()->SetSizeDelta({90, 30});
        Vector2 c = canvasObj->GetComponent<Canvas>()->ScreenToCanvas({screen.x, screen.y + 20});
        text->rectTransform()->SetAnchoredPosition(c);
    }

    // Warm up: lists built, copies baked and settled.
    for (int i = 0; i < 2 * Texture::kSettleFrames; ++i)
        world.Step(1.0 / 60.0);
    // Called before the clock starts, so only the world step is timed. Panning follows an ellipse
    // in 240 frames, from (0, 2) at frame 0 to (6, 0) at frame 60. Zooming takes 120: size 6.4 at
    // frame 0, 4.0 at frame 60 and back.
    auto move = [&](int frame) {
        if (motion == Motion::Panning) {
            float t = static_cast<float>(frame % 240) / 240.0f;
            camObj->transform()->SetPosition(
                {6.0f * std::sin(t * 6.2831853f), 2.0f * std::cos(t * 6.2831853f), -10});
        } else if (motion == Motion::Zooming) {
            float t = static_cast<float>(frame % 120) / 60.0f;  // 0..2: in, then out
            float k = t < 1 ? t : 2 - t;
            cam->SetOrthographicSize(6.4f - 2.4f * k);
        }
    };
    // One whole cycle of the motion first: a first zoom bakes each step of the size ladder once.
    long firstBakes = Texture::bakesMade();
    double firstMs = 0;
    // 240 frames hold one whole pan or two whole zooms, so the camera is back at its start when
    // the measured loop begins again from frame 0.
    const int firstFrames = motion == Motion::Idle ? 0 : 240;
    for (int i = 0; i < firstFrames; ++i) {
        move(i);
        auto start = std::chrono::steady_clock::now();
        world.Step(1.0 / 60.0);
        firstMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    firstBakes = Texture::bakesMade() - firstBakes;

    int frame = 0;
    long allocations = 0;
    long bakes = Texture::bakesMade();
    double ms = 0, cpuMs = 0;
    for (auto _ : state) {
        move(frame);
        // The count is read just before and just after the step, so allocations made by the
        // benchmark library between iterations stay out. Relaxed order is enough for a plain tally
        // that guards no other data.
        long long before = gAllocations.load(std::memory_order_relaxed);
        auto start = std::chrono::steady_clock::now();
        const double startCpu = ThreadCpuMs();
        world.Step(1.0 / 60.0);
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        cpuMs += ThreadCpuMs() - startCpu;
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        ++frame;
    }
    using C = benchmark::Counter;
    // The sum over all frames is divided by the iteration count, so a mean frame of half the
    // budget reads 0.5.
    state.counters["budget"] = C(ms / kBudgetMs, C::kAvgIterations);
    state.counters["budget_cpu"] = C(cpuMs / kBudgetMs, C::kAvgIterations);
    state.counters["allocs"] = C(static_cast<double>(allocations), C::kAvgIterations);
    // A plain total for the whole measured run, not an average a frame, so even one late bake
    // shows.
    state.counters["bakes"] = static_cast<double>(Texture::bakesMade() - bakes);
    state.counters["first_cycle_bakes"] = static_cast<double>(firstBakes);
    // Idle runs no first cycle, and the test avoids dividing by its zero frames.
    state.counters["first_cycle_budget"] = firstFrames ? firstMs / firstFrames / kBudgetMs : 0;
    state.counters["draws"] = render.lastDrawCalls();
    state.counters["culled"] = render.lastFrameStats().culled;
}

BENCHMARK_CAPTURE(BM_Board, idle, Motion::Idle)->Name("Board/idle")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Board, panning, Motion::Panning)->Name("Board/panning")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Board, zooming, Motion::Zooming)->Name("Board/zooming")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // These names must match the counter keys set in BM_Board. The draws and culled counters are
    // not in the list.
    return RunAgainstBudget(
        argc, argv, {"budget", "budget_cpu", "allocs", "bakes", "first_cycle_bakes", "first_cycle_budget"});
}
