#pragma once

#include "board/ContentService.h"

// The game's content for the board: the object skins the design data asks for and the art lacks.
class BoardContentService : public ContentService {
  public:
    bool PrepareAssets() override;
};
