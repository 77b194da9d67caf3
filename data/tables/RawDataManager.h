#pragma once

#include <memory>

#include "framework/Singleton.h"

class RawDataContainer;

// Holds the design document "rawdata": the cached copy of the persistent folder, else (also when the
// cache is damaged or empty) the packaged copy under "initial/", else an empty document.
class RawDataManager : public Singleton<RawDataManager> {
  public:
    enum class ReadyFlag : int { None = 0, RawData = 1, Ready = 1 };

    RawDataManager();
    ~RawDataManager() override;

    // The document of the instance; none before it is read.
    static const RawDataContainer* RawData();

    void Initialize();
    bool IsReady() const { return readyFlag == static_cast<int>(ReadyFlag::Ready); }
    void SetReady(ReadyFlag flag) { readyFlag |= static_cast<int>(flag); }

  private:
    void OnLoadComplete(std::unique_ptr<RawDataContainer> container);

    std::unique_ptr<RawDataContainer> rawDataContainer;
    int readyFlag = 0;
};
