#pragma once

#include <functional>

#include "board/objects/ObjectBehaviour.h"

struct ConsumeSpec;

// Base of the tap-to-use behaviours: one tap, one use, unless a kind counts its own uses.
class ConsumeBehaviour : public ObjectBehaviour {
  public:
    void OnSpawn() override;
    void OnTapAction(std::function<void(bool)> onResult) override { OnConsume(std::move(onResult)); }
    virtual void OnConsume(std::function<void(bool)> OnFinished);
    void UpdateImages() override {}

  protected:
    // The consume row of the host; logs the given text (with the object id) when there is none.
    [[nodiscard]] bool TryGetConsumeSpec(const ConsumeSpec*& spec, const char* missingText) const;
};
