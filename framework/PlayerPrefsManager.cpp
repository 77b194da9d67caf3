/*
 * Keeps preferences apart by user: every read and write first turns the key into one that carries
 * the current user id, so after SetUID the same key reaches another entry. Setters and DeleteKey
 * save the store at once. SetString also writes the text to a file named by the bare key, once the
 * name has passed IsMirrorFileName. The user id is shared by all the static methods, so SetUID
 * must come before them.
 */
#include "framework/PlayerPrefsManager.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <string>

#include "engine/app/RunStatus.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Preferences.h"
#include "framework/Debug.h"
#include "framework/Utility.h"

namespace {

std::string _strUID;

// Names in the persistent folder that belong to the game itself: the saves, the design document and the
// folders of the log, the local store, the table bundles and the event sink.
constexpr std::array<std::string_view, 12> kReservedNames = {
    "userdata",     "campdata", "campobj", "campcreature", "discover", "userbehaviour",
    "keyvaluepair", "rawdata",  "Log",     "localdata",    "JsonData", "analytics"};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because this form of std::equal reads b for the full length of
    // a. The casts matter too: std::tolower is undefined for a negative char.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Marks such as the first-play flag must survive a crash: every change is written at once.
// A failure is logged (once while it lasts) by the store itself.
void Persist() {
    engine::Preferences::Instance().Save();
}

}  // namespace

void PlayerPrefsManager::SetUID(std::string_view strUID_) {
    _strUID = std::string(strUID_);
}

void PlayerPrefsManager::Reset() {
    _strUID.clear();
}

const std::string& PlayerPrefsManager::GetUID() {
    return _strUID;
}

std::string PlayerPrefsManager::GetKeyByUID(std::string_view strKey_) {
    // The key is still built after the error, so with no user id "life_count" becomes
    // "_life_count" and the call goes on with that entry.
    if (_strUID.empty())
        Vornalis::Debug::LogError(
            "_strUID가 설정되지 않았습니다. SetUID()를 통해 uid를 설정한 후에 사용하세요.");
    return Vornalis::Utility::UseStringBuilder("{0}_{1}", _strUID, strKey_);
}

void PlayerPrefsManager::SetInt(std::string_view strKey_, int nValue_) {
    engine::Preferences::Instance().SetInt(GetKeyByUID(strKey_), nValue_);
    Persist();
}

void PlayerPrefsManager::SetFloat(std::string_view strKey_, float nValue_) {
    engine::Preferences::Instance().SetFloat(GetKeyByUID(strKey_), nValue_);
    Persist();
}

void PlayerPrefsManager::SetString(std::string_view strKey_, std::string_view strValue_) {
    engine::Preferences::Instance().SetString(GetKeyByUID(strKey_), strValue_);
    Persist();
    // The preference is already stored and saved here, so a refused name costs only the mirror
    // file.
    if (!IsMirrorFileName(strKey_)) {
        Vornalis::Debug::LogError("PlayerPrefsManager: no mirror file for the key \"" + std::string(strKey_) +
                                  "\"");
        return;
    }
    std::string path = engine::Paths::Join(engine::Paths::PersistentFolder(), strKey_);
    // Once a file while its writes keep failing.
    static std::set<std::string> failing;
    if (std::string error; !engine::AtomicFile::Write(path, strValue_, error)) {
        // insert reports true only when the path was not in the set, so a run of failures logs one
        // error, while ProgressNotSaved is called for each of them. A successful write takes the
        // path out, and the next failure is logged again.
        if (failing.insert(path).second)
            Vornalis::Debug::LogError("PlayerPrefsManager: mirror file not written: " + error);
        engine::RunStatus::ProgressNotSaved();
    } else {
        failing.erase(path);
    }
}

int PlayerPrefsManager::GetInt(std::string_view strKey_, int nDefaultValue_) {
    return engine::Preferences::Instance().GetInt(GetKeyByUID(strKey_), nDefaultValue_);
}

float PlayerPrefsManager::GetFloat(std::string_view strKey_, float nDefaultValue_) {
    return engine::Preferences::Instance().GetFloat(GetKeyByUID(strKey_), nDefaultValue_);
}

std::string PlayerPrefsManager::GetString(std::string_view strKey_, std::string_view strDefaultValue_) {
    return engine::Preferences::Instance().GetString(GetKeyByUID(strKey_), strDefaultValue_);
}

bool PlayerPrefsManager::HasKey(std::string_view strKey_) {
    return engine::Preferences::Instance().HasKey(GetKeyByUID(strKey_));
}

void PlayerPrefsManager::DeleteKey(std::string_view strKey_) {
    engine::Preferences::Instance().DeleteKey(GetKeyByUID(strKey_));
    Persist();
}

bool PlayerPrefsManager::IsMirrorFileName(std::string_view strKey_) {
    // The key becomes a file name, so separators and dots are ruled out: "life_count" passes and
    // "a/b" does not. Reserved names are matched without regard to case, since on some file
    // systems "log" and "Log" are the same entry; both are refused.
    if (strKey_.empty() || strKey_.size() > 64) return false;
    bool plain = std::all_of(strKey_.begin(), strKey_.end(), [](char ch) {
        return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_';
    });
    if (!plain) return false;
    return std::none_of(kReservedNames.begin(), kReservedNames.end(),
                        [&](std::string_view name) { return EqualsIgnoreCase(name, strKey_); });
}
