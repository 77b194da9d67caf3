#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/SingletonForSceneObject.h"

class CampPoolGroup;
class CampPoolItemContainer;

// Reusable instances of effects, guides and cell visuals by resource name.
class CampPoolManager : public SingletonForSceneObject<CampPoolManager> {
  public:
    static constexpr int DEFAULT_POOLSIZE = 1;
    static constexpr int DEFAULT_EXPANDUNIT = 1;

    std::vector<std::string> poolTemplates;
    std::map<std::string, std::shared_ptr<CampPoolGroup>, std::less<>> _dictPool;
    int expandsizethisframe = 0;
    std::string expandstr;
    bool _bInited = false;

    void Init();
    // A free container of that pool, its instance still inactive.
    std::shared_ptr<CampPoolItemContainer> GetItem(std::string_view resourceName_);
    void InitGroup(std::string_view resourceName_, int poolsize, int expandunit);
    void ReleaseItem(CampPoolItemContainer* item);
    // The group of a name, or none.
    [[nodiscard]] bool TryGetGroup(std::string_view resourceName_, CampPoolGroup*& out) const;

  protected:
    void LateUpdate() override;

  private:
    CampPoolGroup& MakeGroup(std::string_view resourceName_, int poolsize, int expandunit);
};
