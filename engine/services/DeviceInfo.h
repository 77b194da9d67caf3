#pragma once

#include <string>
#include <string_view>

namespace engine {

// The platform's language numbers.
enum class SystemLanguage { English = 10, Korean = 23, Unknown = 42 };

struct ScreenSize {
    int width = 0;
    int height = 0;
};

// Facts about the device. The screen size is set by the backend when the window opens or resizes.
class DeviceInfo {
  public:
    virtual ~DeviceInfo() = default;

    // A random id made once per install and kept.
    virtual std::string InstallId() = 0;
    virtual std::string DeviceModel() = 0;
    virtual std::string OperatingSystem() = 0;
    virtual SystemLanguage Language() = 0;

    ScreenSize Screen() const { return screen_; }
    void SetScreenSize(int width, int height) { screen_ = {width, height}; }

    // A locale name such as "ko_KR.UTF-8" to a language: Korean, English or Unknown.
    static SystemLanguage LanguageFromLocale(std::string_view locale);

  private:
    ScreenSize screen_;
};

}  // namespace engine
