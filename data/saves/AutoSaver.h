#pragma once

#include "engine/core/Component.h"

// A dirty flag for the user data that writes nothing: the flag is cleared every frame.
class AutoSaver : public engine::Component {
  public:
    void OnUserDataChanged() { _bDirty = true; }
    void Save() {}
    bool IsDirty() const { return _bDirty; }

  protected:
    void Update() override {
        if (_bDirty) _bDirty = false;
    }
    void OnApplicationQuit() override {}

  private:
    bool _bDirty = false;
};
