#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/routine/RoutineHandle.h"
#include "framework/SingletonForSceneObject.h"

namespace engine {
class Routine;
class WebOperation;
}  // namespace engine

class WebCommandBase;

enum class URLList { Dev = 0, Release = 1 };

// The web-command client: posts a command's JSON as the form field "commands" and hands the answer to the
// command. Addresses are settings, empty until set; nothing is sent to an empty or refused address.
class NetworkManagerOLD : public SingletonForSceneObject<NetworkManagerOLD> {
  public:
    static constexpr const char* MAPTOOL_PAGE = "qv_admin/maptool.php";
    static constexpr int DEFAULT_TIMEOUT_MILLISECONDS = 15000;

    std::array<std::string, 2> strURLList;
    URLList ConnectURL = URLList::Dev;
    std::string URL;
    std::string MapToolURL;
    int timeoutMilliseconds = DEFAULT_TIMEOUT_MILLISECONDS;

    // Sets both server addresses and picks the one of `connect` as URL.
    void SetServerURLs(std::string dev, std::string release, URLList connect);
    // MapToolURL := base joined with the map-tool page; an empty base clears it.
    void SetMapToolBaseURL(std::string_view base);

    bool IsConnecting() const { return _bIsConnecting; }

    void StartNetwork(std::shared_ptr<WebCommandBase> cmd);
    void PushWebCommand(std::shared_ptr<WebCommandBase> cmd);
    void POST(std::shared_ptr<WebCommandBase> cmd);
    void StopNetwork(std::string errMsg);

  protected:
    void VornalisAwake() override;

  private:
    engine::Routine WaitForAnswer(std::shared_ptr<WebCommandBase> cmd,
                                  std::shared_ptr<engine::WebOperation> op);

    bool _bIsConnecting = false;
    engine::RoutineHandle ConnectingRoutine;
    std::shared_ptr<engine::WebOperation> _currentOperation;
};
