#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include <cereal/types/string.hpp>

#include "engine/services/BinaryRecords.h"
#include "engine/storage/Paths.h"
#include "framework/Debug.h"
#include "framework/TypeName.h"
#include "framework/VornalisSingleton.h"

// A small store of binary records, one folder per user id and kind of data:
// "<persistent>/localdata/uid_<uid>/<kind>/<record>.dat".
template <typename T>
class LocalManagerBase : public Vornalis::Singleton<T> {
  public:
    // Stores the user id and makes the store's folder. An id that is not a plain name leaves the store
    // not ready.
    void SetUID(std::string_view strUID_) { SetUIDAndFolder(strUID_); }

    bool isReady() const { return !_strFolderPath.empty(); }
    const std::string& folderPath() const { return _strFolderPath; }

    // The file of a record; empty (with an error line) while not ready or for a name that is not plain.
    std::string GetPath(std::string_view strName_) const { return PathOf(strName_); }

    // Writes the whole record, replacing the file atomically. The path written, or empty on failure.
    template <typename V>
    [[nodiscard]] std::string Write(const V& t_, std::string_view strFileName_) {
        std::string path = PathOf(strFileName_);
        if (path.empty()) return {};
        return WriteToPath(path, t_) ? path : std::string();
    }
    template <typename V>
    [[nodiscard]] std::string Write(const V& t_) {
        return Write(t_, ShortName<V>());
    }
    template <typename V>
    [[nodiscard]] bool WriteToPath(const std::string& strPath_, const V& t_) {
        TypedRecord<V> record{Vornalis::FullTypeName<V>(), t_};
        return engine::BinaryRecords::Store(strPath_, record);
    }

    // Reads a record; false and an empty value when it is missing or does not read as a V.
    template <typename V>
    bool Open(V& t_, std::string_view strFileName_) {
        t_ = V{};
        std::string path = PathOf(strFileName_);
        return !path.empty() && OpenPath(path, t_);
    }
    template <typename V>
    bool Open(V& t_) {
        return Open(t_, ShortName<V>());
    }
    template <typename V>
    bool OpenPath(const std::string& strFilePath_, V& t_) {
        t_ = V{};
        if (!engine::BinaryRecords::Exists(strFilePath_)) return false;
        TypedRecord<V> record;
        if (!engine::BinaryRecords::TryLoad(strFilePath_, record)) return false;
        t_ = std::move(record.value);
        return true;
    }

    template <typename V>
    void Delete() {
        Delete(PathOf(ShortName<V>()));
    }
    void Delete(const std::string& strPath_) {
        if (!strPath_.empty()) engine::BinaryRecords::Remove(strPath_);
    }

    // The store is no longer ready; its files stay.
    void Reset() {
        _strUID.clear();
        _strFolderPath.clear();
    }

  protected:
    LocalManagerBase() = default;
    virtual void SetFolderPath();

    std::string _strUID;
    std::string _strSubFolderPath;
    std::string _strFolderPath;

  private:
    // A record with the name of its type first, so a file of another type never reads as this one.
    template <typename V>
    struct TypedRecord {
        std::string type;
        V value{};

        template <class Archive>
        void save(Archive& archive) const {
            archive(type, value);
        }
        template <class Archive>
        void load(Archive& archive) {
            archive(type);
            if (type != Vornalis::FullTypeName<V>()) throw std::runtime_error("record of another type");
            archive(value);
        }
    };

    void SetUIDAndFolder(std::string_view strUID_);
    std::string PathOf(std::string_view strName_) const;

    template <typename V>
    static std::string ShortName() {
        std::string full = Vornalis::FullTypeName<V>();
        std::string::size_type lt = full.find('<');
        std::string head = full.substr(0, lt);
        std::string::size_type dot = head.rfind('.');
        return dot == std::string::npos ? head : head.substr(dot + 1);
    }
};

template <typename T>
void LocalManagerBase<T>::SetFolderPath() {
    Vornalis::Debug::LogError("자식클래스에서 오버라이드하여 구현하세요.");
}

template <typename T>
void LocalManagerBase<T>::SetUIDAndFolder(std::string_view strUID_) {
    _strUID = std::string(strUID_);
    SetFolderPath();
    _strFolderPath.clear();
    if (!engine::Paths::IsPlainFileName(_strUID) ||
        (!_strSubFolderPath.empty() && !engine::Paths::IsPlainFileName(_strSubFolderPath))) {
        Vornalis::Debug::LogError("LocalManagerBase: user id or folder is not a plain name: \"" + _strUID +
                                  "\"");
        return;
    }
    std::string folder = engine::Paths::Join(engine::Paths::PersistentFolder(), "localdata");
    folder = engine::Paths::Join(folder, "uid_" + _strUID);
    folder = engine::Paths::Join(folder, _strSubFolderPath);
    if (!engine::Paths::EnsureFolder(folder)) {
        Vornalis::Debug::LogError("LocalManagerBase: folder not made: " + folder);
        return;
    }
    _strFolderPath = folder;
}

template <typename T>
std::string LocalManagerBase<T>::PathOf(std::string_view strName_) const {
    if (!isReady()) {
        Vornalis::Debug::LogError(
            "uid에 따라 각 데이터를 저장하기 때문에 SetUID()를 먼저 호출하여야 합니다.");
        return {};
    }
    std::string file = std::string(strName_) + ".dat";
    if (!engine::Paths::IsPlainFileName(file)) {
        Vornalis::Debug::LogError("LocalManagerBase: record name is not a plain name: \"" +
                                  std::string(strName_) + "\"");
        return {};
    }
    return engine::Paths::Join(_strFolderPath, file);
}
