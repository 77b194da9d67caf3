#pragma once

#include <string>

#include "engine/services/DeviceInfo.h"

namespace engine {

class Preferences;

// Desktop facts: the install id lives in the preferences under kInstallIdKey; the model comes from the
// machine's firmware name, the system text from the OS release file and the kernel, the language from LANG.
class DesktopDeviceInfo : public DeviceInfo {
  public:
    static constexpr const char* kInstallIdKey = "deviceInstallId";

    // A null store means the shared preferences at the time of the first call.
    explicit DesktopDeviceInfo(Preferences* preferences = nullptr);

    std::string InstallId() override;
    std::string DeviceModel() override;
    std::string OperatingSystem() override;
    SystemLanguage Language() override;

    // A random version-4 UUID in its 36-character text form.
    static std::string MakeUuid();

  private:
    Preferences* preferences_;
    std::string installId_;
};

}  // namespace engine
