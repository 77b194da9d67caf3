#pragma once

#include <string>
#include <string_view>

// The preference store scoped to the current user: a key k is stored as "<uid>_k". Text values are also
// mirrored to a file named by the key in the persistent folder.
class PlayerPrefsManager {
  public:
    static constexpr const char* LOCAL_LANG = "localLang";
    static constexpr const char* APP_VERSION = "appVersion";
    static constexpr const char* LIFE = "life_count";

    static void SetUID(std::string_view strUID_);
    static void Reset();
    static const std::string& GetUID();

    // "<uid>_<key>"; an empty user id is logged and gives "_<key>".
    static std::string GetKeyByUID(std::string_view strKey_);

    static void SetInt(std::string_view strKey_, int nValue_);
    static void SetFloat(std::string_view strKey_, float nValue_);
    // Stores the value, then mirrors it to the file named by the key. A key that is not a plain name
    // ([A-Za-z0-9_], up to 64 characters) or that names one of the game's own files gets no mirror file.
    static void SetString(std::string_view strKey_, std::string_view strValue_);

    static int GetInt(std::string_view strKey_, int nDefaultValue_ = 0);
    static float GetFloat(std::string_view strKey_, float nDefaultValue_ = 0.0f);
    static std::string GetString(std::string_view strKey_, std::string_view strDefaultValue_ = {});
    static bool HasKey(std::string_view strKey_);
    static void DeleteKey(std::string_view strKey_);

    // Whether the key may name a mirror file in the persistent folder.
    static bool IsMirrorFileName(std::string_view strKey_);
};
