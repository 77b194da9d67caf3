#pragma once

#include <memory>
#include <utility>

namespace engine {

// One service a layer lends the layers below: the set one, or its null one while none is set.
template <typename Service, typename Null>
class ServiceSlot {
  public:
    Service& Get() { return _service ? *_service : _none; }
    void Set(std::unique_ptr<Service> service) { _service = std::move(service); }
    void Reset() { _service.reset(); }

  private:
    std::unique_ptr<Service> _service;
    Null _none;
};

}  // namespace engine
