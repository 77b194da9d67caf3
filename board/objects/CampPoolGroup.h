#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class CampPoolItemContainer;
class CampPoolManager;

// Reusable instances of one template: free ones are taken from the front and returned to the back.
class CampPoolGroup : public std::enable_shared_from_this<CampPoolGroup> {
  public:
    engine::Ref<CampPoolManager> _manager;
    std::deque<CampPoolItemContainer*> _listItems;
    engine::Ref<engine::GameObject> _container;
    std::string _strResourceName;
    int _intPoolsize = 0;
    int _intExpandUnit = 1;
    int expandsize = 0;

    // Names the container object and makes the first pool-size instances.
    void InitializeGroup();
    void SetItem(std::string resourceName_, int poolsize, int expendunit);
    // A free container (expanding by the unit when none is free), or none.
    std::shared_ptr<CampPoolItemContainer> GetItem();
    void Return(CampPoolItemContainer* item);
    std::string ToString() const;
    int FreeCount() const { return static_cast<int>(_listItems.size()); }
    int TotalCount() const { return static_cast<int>(owned_.size()); }

  private:
    void Expand(int count);
    std::vector<std::shared_ptr<CampPoolItemContainer>> owned_;
};
