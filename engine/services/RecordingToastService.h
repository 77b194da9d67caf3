#pragma once

#include <vector>

#include "engine/services/ToastService.h"

namespace engine {

// A test toast: remembers every text; the last one stays current until Clear().
class RecordingToastService : public ToastService {
  public:
    void Show(const std::string& text) override { shown_.push_back(text); }
    bool TryGetCurrent(std::string& text) override {
        if (shown_.empty()) return false;
        text = shown_.back();
        return true;
    }
    const std::vector<std::string>& Shown() const { return shown_; }
    void Clear() { shown_.clear(); }

  private:
    std::vector<std::string> shown_;
};

}  // namespace engine
