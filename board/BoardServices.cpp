/*
 * Gives board code a way to reach other subsystems without checking whether they are present. Each
 * getter returns the installed service or, when its slot is empty, a shared null object, so
 * callers get a reference either way. Setters and Reset change the slots, and Current picks which
 * set callers see: the active engine's, or a fallback kept for boards without one.
 */
#include "board/BoardServices.h"

#include "analytics/BoardReports.h"
#include "board/ContentService.h"
#include "board/CreatureService.h"
#include "board/HudService.h"
#include "board/LandService.h"
#include "board/engine/CampEngine.h"
#include "board/objects/ObjectService.h"

namespace {

// Built on the first call and kept until the program ends; sets without a land service share this
// one object.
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

NullCreatureService& NullCreatures() {
    static NullCreatureService service;
    return service;
}

NullContentService& NullContent() {
    static NullContentService service;
    return service;
}

}  // namespace

BoardServices::BoardServices() = default;
BoardServices::~BoardServices() = default;

// The reference does not share ownership: it must not be used after SetLand or Reset drops the
// last pointer to the service.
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

CreatureService& BoardServices::Creatures() const {
    return creatures_ ? *creatures_ : NullCreatures();
}

ContentService& BoardServices::Content() const {
    return content_ ? *content_ : NullContent();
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

void BoardServices::SetCreatures(std::shared_ptr<CreatureService> service) {
    creatures_ = std::move(service);
}

void BoardServices::SetContent(std::shared_ptr<ContentService> service) {
    content_ = std::move(service);
}

void BoardServices::Reset() {
    land_.reset();
    hud_.reset();
    reports_.reset();
    objects_.reset();
    creatures_.reset();
    content_.reset();
}

// Looks at the slots themselves, so a null object installed through a setter is not listed.
std::vector<std::string> BoardServices::NullServices() const {
    std::vector<std::string> names;
    if (!land_) names.emplace_back("Land");
    if (!hud_) names.emplace_back("Hud");
    if (!reports_) names.emplace_back("Reports");
    if (!objects_) names.emplace_back("Objects");
    if (!creatures_) names.emplace_back("Creatures");
    if (!content_) names.emplace_back("Content");
    return names;
}

BoardServices& BoardServices::Current() {
    // Looked up on each call, so a reference kept from before an engine became active would still
    // name the fallback set.
    if (CampEngine* board = CampEngine::Active()) return board->Services();
    static BoardServices withoutEngine;
    return withoutEngine;
}
