#pragma once

#include <mutex>
#include <string>

#include "engine/services/CloudDatabase.h"

namespace engine {

class WebClient;

// The desktop cloud database: GET `<url>/<path>.json` through the web client, the continuation run on its
// worker. The order is applied here, so the database needs no index. With no URL (the default) nothing is
// sent and every read reports faulted.
class RestCloudDatabase : public CloudDatabase {
  public:
    // A null client means the one of Services at the time of each read.
    explicit RestCloudDatabase(std::string url = {}, WebClient* web = nullptr);

    void SetUrl(std::string url);
    std::string Url() const;
    void SetTimeoutMilliseconds(int ms) { timeoutMilliseconds_ = ms; }

    void Read(const CloudQuery& query, CloudQuery::Continuation continuation) override;

    // The address a query reads.
    static std::string AddressOf(const std::string& url, const std::string& path);

  private:
    mutable std::mutex mutex_;
    std::string url_;
    WebClient* web_;
    int timeoutMilliseconds_ = 30'000;
};

}  // namespace engine
