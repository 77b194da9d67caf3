#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The engine's preference store: int, float and string values by key, kept in one JSON file
// (`<persistent folder>/preferences.json` for the shared instance).
//
// The file is read on first use and written, atomically, by Save(); the app calls Save() when it pauses and
// when it quits. Nothing is written by the setters themselves.
//
// Each value keeps its type: reading a key with another type's getter gives the default. A file that cannot
// be read is set aside as "preferences.json.corrupt-<n>" (never overwritten) and the store starts empty.
// Main thread only, like the rest of the engine.
class Preferences {
  public:
    explicit Preferences(std::string filePath);
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // The store of the current persistent folder. When that folder changes, the next call saves the old
    // store (if it has unsaved changes) and opens the one of the new folder.
    static Preferences& Instance();
    // Drops the shared store without saving (tests).
    static void ResetInstance();

    static constexpr std::string_view kFileName = "preferences.json";
    // A larger file is treated as damaged.
    static constexpr size_t kMaxFileBytes = 16u << 20;

    int GetInt(std::string_view key, int defaultValue = 0);
    float GetFloat(std::string_view key, float defaultValue = 0.0f);
    std::string GetString(std::string_view key, std::string_view defaultValue = {});
    // False (out untouched) when the key is absent or holds another type.
    bool TryGetInt(std::string_view key, int& out);
    bool TryGetFloat(std::string_view key, float& out);
    bool TryGetString(std::string_view key, std::string& out);
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file when something changed since the last load or save. False when the write failed.
    bool Save();

    const std::string& FilePath() const { return filePath_; }

  private:
    using Value = std::variant<int, float, std::string>;

    void LoadIfNeeded();
    void Load();
    void SetAside(const std::string& reason);
    template <class T>
    bool TryGet(std::string_view key, T& out);
    void Set(std::string_view key, Value value);

    std::string filePath_;
    std::map<std::string, Value, std::less<>> values_;
    bool loaded_ = false;
    bool dirty_ = false;
    bool writeBlocked_ = false;  // the old file could neither be read nor set aside
    bool writeFailing_ = false;  // the last write failed (logged once until one succeeds)
    std::recursive_mutex mutex_;
};

}  // namespace engine
