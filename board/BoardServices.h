#pragma once

#include <memory>
#include <string>
#include <vector>

class BoardReports;
class ContentService;
class CreatureService;
class HudService;
class LandService;
class ObjectService;

// The services the board's pieces reach other subsystems through. The board engine owns one set and the
// game wires it when it builds the lobby; a service not installed is its null object.
class BoardServices {
  public:
    BoardServices();
    ~BoardServices();
    BoardServices(const BoardServices&) = delete;
    BoardServices& operator=(const BoardServices&) = delete;

    LandService& Land() const;
    HudService& Hud() const;
    BoardReports& Reports() const;
    ObjectService& Objects() const;
    CreatureService& Creatures() const;
    ContentService& Content() const;

    // A null service brings the null object back.
    void SetLand(std::shared_ptr<LandService> service);
    void SetHud(std::shared_ptr<HudService> service);
    void SetReports(std::shared_ptr<BoardReports> service);
    void SetObjects(std::shared_ptr<ObjectService> service);
    void SetCreatures(std::shared_ptr<CreatureService> service);
    void SetContent(std::shared_ptr<ContentService> service);
    void Reset();

    // The names of the services still left as their null object.
    std::vector<std::string> NullServices() const;

    // The set of the board engine in play; without one, the set of a board run without an engine.
    static BoardServices& Current();

  private:
    std::shared_ptr<LandService> land_;
    std::shared_ptr<HudService> hud_;
    std::shared_ptr<BoardReports> reports_;
    std::shared_ptr<ObjectService> objects_;
    std::shared_ptr<CreatureService> creatures_;
    std::shared_ptr<ContentService> content_;
};
