#pragma once

#include <string>

#include "engine/storage/JsonRecord.h"
#include "framework/Debug.h"
#include "framework/JsonManager.h"
#include "framework/SingletonForSceneObject.h"

// A scene singleton whose fields are read from a JSON text asset of the table bundles. T lists its saved
// fields with TESS_JSON_RECORD.
template <class T>
class Config : public SingletonForSceneObject<T> {
  public:
    void Load(const std::string& strJsonName_) {
        Clear();
        std::string text;
        if (!Vornalis::JsonManager::TryTakeText(strJsonName_, text)) {
            Vornalis::Debug::LogError("Config: the asset " + strJsonName_ + " is missing");
            return;
        }
        ParseJson(text);
        Vornalis::JsonManager::ReleaseText(strJsonName_);
    }

  protected:
    // Overwrites this component's fields from the text; missing keys keep their values.
    virtual void ParseJson(const std::string& text) {
        engine::OverwriteFromJsonText(text, static_cast<T&>(*this));
    }
    virtual void Clear() {}
};
