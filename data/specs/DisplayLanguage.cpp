/*
 * Supplies the fallback language by asking the localisation manager on each call.
 */
#include "data/specs/DisplayLanguage.h"

#include "framework/LocalizationManager.h"

engine::SystemLanguage NullDisplayLanguage::Current() {
    return LocalizationManager::Instance().GetCurrentLanguage();
}
