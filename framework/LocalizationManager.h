#pragma once

#include <functional>
#include <string>

#include "engine/services/DeviceInfo.h"
#include "framework/VornalisSingleton.h"

// The language texts are shown in, kept in the preference store under "localLang".
class LocalizationManager : public Vornalis::Singleton<LocalizationManager> {
  public:
    using Language = engine::SystemLanguage;

    static constexpr const char* LOCAL_LANG_KEY = "localLang";
    static constexpr int NOTHING_STORED = -999;

    LocalizationManager() = default;

    // Stores the device language when nothing is stored yet; otherwise takes the stored one.
    void Initialize();
    void SetCurrentLanguage(Language language_);
    // The current language; when unknown, the stored one; else English, which is then stored.
    Language GetCurrentLanguage();
    // The language texts are shown in: the current one, or before it is known (the preferences are not read
    // yet) the device's; stores nothing.
    Language DisplayLanguage() const;

    // Texts of the string table by id (the framework services' string source); false while no table is
    // loaded or the id has no text.
    [[nodiscard]] static bool TryGetLocalString(int id, std::string& out);

  private:
    Language _systemLanguage = Language::Unknown;
};
