/*
 * Fills a board engine's service slots with the game's implementations, passing each one to the
 * board's service holder as a shared pointer. Every call makes a new set, so two boards wired here
 * do not share these service objects.
 */
#include "content/BoardWiring.h"

#include <memory>

#include "analytics/AppEventBoardReports.h"
#include "board/BoardLandService.h"
#include "board/BoardServices.h"
#include "board/engine/CampEngine.h"
#include "board/objects/BoardObjectService.h"
#include "content/BoardContentService.h"
#include "content/LobbyHudService.h"
#include "creatures/CreatureBoardService.h"

void BoardWiring::Wire(CampEngine& board) {
    BoardServices& services = board.Services();
    services.SetReports(std::make_shared<AppEventBoardReports>());
    services.SetHud(std::make_shared<LobbyHudService>());
    services.SetLand(std::make_shared<BoardLandService>());
    services.SetObjects(std::make_shared<BoardObjectService>());
    services.SetCreatures(std::make_shared<CreatureBoardService>());
    services.SetContent(std::make_shared<BoardContentService>());
}
