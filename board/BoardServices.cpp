#include "board/BoardServices.h"

#include "analytics/BoardReports.h"
#include "board/HudService.h"
#include "board/LandService.h"
#include "board/engine/CampEngine.h"
#include "board/objects/ObjectService.h"

namespace {

NullLandService& NullLand() {
    static NullLandService service;
    return service;
}

NullHudService& NullHud() {
    static NullHudService service;
    return service;
}

NullBoardReports& NullReports() {
    static NullBoardReports service;
    return service;
}

NullObjectService& NullObjects() {
    static NullObjectService service;
    return service;
}

}  // namespace

BoardServices::BoardServices() = default;
BoardServices::~BoardServices() = default;

LandService& BoardServices::Land() const {
    return land_ ? *land_ : NullLand();
}

HudService& BoardServices::Hud() const {
    return hud_ ? *hud_ : NullHud();
}

BoardReports& BoardServices::Reports() const {
    return reports_ ? *reports_ : NullReports();
}

ObjectService& BoardServices::Objects() const {
    return objects_ ? *objects_ : NullObjects();
}

void BoardServices::SetLand(std::shared_ptr<LandService> service) {
    land_ = std::move(service);
}

void BoardServices::SetHud(std::shared_ptr<HudService> service) {
    hud_ = std::move(service);
}

void BoardServices::SetReports(std::shared_ptr<BoardReports> service) {
    reports_ = std::move(service);
}

void BoardServices::SetObjects(std::shared_ptr<ObjectService> service) {
    objects_ = std::move(service);
}

void BoardServices::Reset() {
    land_.reset();
    hud_.reset();
    reports_.reset();
    objects_.reset();
}

std::vector<std::string> BoardServices::NullServices() const {
    std::vector<std::string> names;
    if (!land_) names.emplace_back("Land");
    if (!hud_) names.emplace_back("Hud");
    if (!reports_) names.emplace_back("Reports");
    if (!objects_) names.emplace_back("Objects");
    return names;
}

BoardServices& BoardServices::Current() {
    if (CampEngine* board = CampEngine::Active()) return board->Services();
    static BoardServices withoutEngine;
    return withoutEngine;
}
