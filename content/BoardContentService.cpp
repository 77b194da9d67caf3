/*
 * Hands asset preparation to BoardLandTemplates and returns true, with no failure path.
 */
#include "content/BoardContentService.h"

#include "content/BoardLandTemplates.h"

bool BoardContentService::PrepareAssets() {
    BoardLandTemplates::RegisterMissingObjectSkins();
    return true;
}
