/*
 * Passes each record operation to AtomicFile, with the record's path used unchanged as the file
 * path.
 */
#include "engine/services/FileRecordStore.h"

#include "engine/storage/AtomicFile.h"

namespace engine {

bool FileRecordStore::Write(const std::string& path, std::string_view bytes) {
    return AtomicFile::Write(path, bytes);
}

bool FileRecordStore::TryRead(const std::string& path, std::string& out) {
    // A missing file gives false here without a read being tried.
    return AtomicFile::Exists(path) && AtomicFile::Read(path, out);
}

bool FileRecordStore::Exists(const std::string& path) {
    return AtomicFile::Exists(path);
}

bool FileRecordStore::Remove(const std::string& path) {
    return AtomicFile::Remove(path);
}

}  // namespace engine
