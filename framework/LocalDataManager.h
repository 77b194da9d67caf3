#pragma once

#include "framework/LocalManagerBase.h"

// The local store of general data (sub folder "data").
class LocalDataManager : public LocalManagerBase<LocalDataManager> {
  protected:
    void SetFolderPath() override { _strSubFolderPath = "data"; }

  private:
    friend class Vornalis::Singleton<LocalDataManager>;
    LocalDataManager() = default;
};
