#pragma once

#include <memory>

class RawDataContainer;

// Holds the design document "rawdata": the cached copy of the persistent folder, else (also when the
// cache is damaged or empty) the packaged copy under "initial/", else an empty document.
class RawDataManager {
  public:
    enum class ReadyFlag : int { None = 0, RawData = 1, Ready = 1 };

    RawDataManager();
    ~RawDataManager();

    static RawDataManager& Instance();
    // Forgets the document (a new run; tests).
    static void DestroyInstance();

    // None before Initialize.
    const RawDataContainer* RawData() const { return rawDataContainer.get(); }

    void Initialize();
    bool IsReady() const { return readyFlag == static_cast<int>(ReadyFlag::Ready); }
    void SetReady(ReadyFlag flag) { readyFlag |= static_cast<int>(flag); }

  private:
    void OnLoadComplete(std::unique_ptr<RawDataContainer> container);

    std::unique_ptr<RawDataContainer> rawDataContainer;
    int readyFlag = 0;
};
