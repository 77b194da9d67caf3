#pragma once

#include <future>
#include <memory>
#include <string>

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

    // Starts reading the document on a worker thread; the first IsReady or RawData after it waits for the
    // read and takes it in, so that the document is ready at the same frame however fast the machine.
    void Initialize();
    bool IsReady();
    void SetReady(ReadyFlag flag) { readyFlag |= static_cast<int>(flag); }

  private:
    struct Read {
        std::unique_ptr<RawDataContainer> container;
        std::string problem;
    };
    void TakeRead();
    void OnLoadComplete(std::unique_ptr<RawDataContainer> container);

    std::unique_ptr<RawDataContainer> rawDataContainer;
    std::future<Read> reading;
    std::string readingPath;
    bool readingCached = false;
    int readyFlag = 0;
};
