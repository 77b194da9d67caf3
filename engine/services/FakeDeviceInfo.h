/*
 * Answers each device question from a plain field that its setter overwrites, so a test gets the
 * same answer until it changes that field. The screen size is kept by the base class and set
 * through SetScreenSize.
 */
#pragma once

#include <string>

#include "engine/services/DeviceInfo.h"

namespace engine {

// Test device facts, each settable.
class FakeDeviceInfo : public DeviceInfo {
  public:
    std::string InstallId() override { return installId_; }
    std::string DeviceModel() override { return model_; }
    std::string OperatingSystem() override { return os_; }
    SystemLanguage Language() override { return language_; }

    void SetInstallId(std::string id) { installId_ = std::move(id); }
    void SetDeviceModel(std::string model) { model_ = std::move(model); }
    void SetOperatingSystem(std::string os) { os_ = std::move(os); }
    void SetLanguage(SystemLanguage language) { language_ = language; }

  private:
    // Keeps the shape of a version-4 UUID, with 4 as the version digit and 8 as the variant digit.
    std::string installId_ = "00000000-0000-4000-8000-000000000000";
    std::string model_ = "Test Device";
    std::string os_ = "Test OS 1.0";
    SystemLanguage language_ = SystemLanguage::English;
};

}  // namespace engine
