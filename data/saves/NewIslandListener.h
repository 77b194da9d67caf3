#pragma once

// Told the island size a new player starts with.
class NewIslandListener {
  public:
    virtual ~NewIslandListener() = default;
    virtual void OnNewIslandSize(int size) = 0;
};

// No one listens.
class NullNewIslandListener : public NewIslandListener {
  public:
    void OnNewIslandSize(int) override {}
};
