#pragma once

// What the board engine asks of the game's content when it starts.
class ContentService {
  public:
    virtual ~ContentService() = default;
    // Makes art from the design data before the asset lists are read again; false when there is none.
    virtual bool PrepareAssets() = 0;
};

// No content: no art is made.
class NullContentService : public ContentService {
  public:
    bool PrepareAssets() override { return false; }
};
