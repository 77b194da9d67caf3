#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/AppEventParams.h"

namespace engine {

// One app event as it was sent; the parameters are a copy taken at the send.
struct AppEvent {
    std::string name;
    std::optional<float> value;
    AppEventParams params;
};

enum class SocialInitMode { Succeed, Fail, SucceedAfterFrames };

// The social network SDK's app-event side. Initialisation completes on the main thread in a later frame:
// the SDK counts frames by re-posting itself to MainThreadQueue, one step per drain. Succeed and Fail
// complete at the next drain; SucceedAfterFrames(N) after N drains. An event before a successful
// initialisation is dropped with a log line. The SDK keeps nothing of what it sent.
class SocialSdk {
  public:
    SocialSdk();
    virtual ~SocialSdk();
    SocialSdk(const SocialSdk&) = delete;
    SocialSdk& operator=(const SocialSdk&) = delete;

    void ConfigureInit(SocialInitMode mode, int frames = 1);
    void Init(std::function<void()> onInitComplete);
    bool IsInitialized() const;
    void ActivateApp();
    bool IsActivated() const { return activated_; }
    // Whether the event went out; a dropped event or a failed delivery is not sent.
    bool LogAppEvent(std::string_view name, std::optional<float> value, const AppEventParams& params);

  protected:
    virtual bool Deliver(const AppEvent& event) = 0;

  private:
    struct InitState;
    static void Step(std::shared_ptr<InitState> state, int framesLeft, std::function<void()> onDone);

    std::shared_ptr<InitState> state_;
    SocialInitMode mode_ = SocialInitMode::Succeed;
    int frames_ = 1;
    bool activated_ = false;
};

}  // namespace engine
