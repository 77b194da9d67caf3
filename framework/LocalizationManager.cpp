/*
 * Keeps the chosen language in memory and in the preference store, so that it outlives a restart.
 * Initialize fills the memory copy from the store, or from the device when nothing is stored;
 * SetCurrentLanguage writes both. Text lookups pass through to the string source of the framework
 * services.
 */
#include "framework/LocalizationManager.h"

#include "engine/services/Services.h"
#include "engine/storage/Preferences.h"
#include "framework/FrameworkServices.h"
#include "framework/LocalStringSource.h"

void LocalizationManager::Initialize() {
    int stored = engine::Preferences::Instance().GetInt(LOCAL_LANG_KEY, NOTHING_STORED);
    if (stored == NOTHING_STORED)
        SetCurrentLanguage(engine::Services::Device().Language());
    else
        _systemLanguage = static_cast<Language>(stored);
}

void LocalizationManager::SetCurrentLanguage(Language language_) {
    _systemLanguage = language_;
    engine::Preferences& prefs = engine::Preferences::Instance();
    prefs.SetInt(LOCAL_LANG_KEY, static_cast<int>(language_));
    prefs.Save();
}

LocalizationManager::Language LocalizationManager::GetCurrentLanguage() {
    if (_systemLanguage != Language::Unknown) return _systemLanguage;
    int stored = engine::Preferences::Instance().GetInt(LOCAL_LANG_KEY, NOTHING_STORED);
    // The stored value is not copied into memory here, so while _systemLanguage is Unknown each
    // call reads the store again.
    if (stored != NOTHING_STORED) return static_cast<Language>(stored);
    SetCurrentLanguage(Language::English);
    return Language::English;
}

LocalizationManager::Language LocalizationManager::DisplayLanguage() const {
    return _systemLanguage != Language::Unknown ? _systemLanguage : engine::Services::Device().Language();
}

bool LocalizationManager::TryGetLocalString(int id, std::string& out) {
    return FrameworkServices::Strings().TryGetLocalString(id, out);
}
