#include "analytics/AppEventBase.h"

#include <utility>

#include "analytics/AppEventStatic.h"
#include "engine/services/Services.h"
#include "engine/services/SocialSdk.h"

AppEventBase::AppEventBase(std::string name) : APPEVENT_NAME(std::move(name)) {}

AppEventBase::~AppEventBase() = default;

bool AppEventBase::IsSdkInitialized() {
    return engine::Services::Social().IsInitialized();
}

void AppEventBase::LogAppEvent(std::optional<float> value) {
    engine::Services::Social().LogAppEvent(APPEVENT_NAME + AppEventStatic::POST_FIX, value, _params);
}

void AppEventBase::LogAppEventWithoutPostFix(std::optional<float> value) {
    engine::Services::Social().LogAppEvent(APPEVENT_NAME, value, _params);
}
