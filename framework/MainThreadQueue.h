#pragma once

#include <any>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

#include "framework/SingletonForSceneObject.h"

namespace Vornalis {

// Actions handed to the main thread; each frame runs at most one plain action and one action with a
// parameter table, in the order they were added. Adding is safe from any thread.
class MainThreadQueue : public SingletonForSceneObject<MainThreadQueue> {
  public:
    using ParamTable = std::unordered_map<std::string, std::any>;

    void AddThread(std::function<void()> callback_);
    void AddThread(ParamTable param_, std::function<void(const ParamTable&)> callback_);

    int pendingCount() const;
    int pendingParamCount() const;

  protected:
    void VornalisAwake() override;
    void Update() override;

  private:
    std::deque<std::function<void()>> _listMainThread;
    std::deque<std::function<void(const ParamTable&)>> _listMainThreadParam;
    std::deque<ParamTable> _listParameter;
    mutable std::mutex _lock;
};

}  // namespace Vornalis
