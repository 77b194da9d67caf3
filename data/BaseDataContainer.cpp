/*
 * Sends the JSON text that a derived container builds to its save file or to the log.
 */
#include "data/BaseDataContainer.h"

#include "data/SaveFileStore.h"
#include "engine/core/Log.h"

bool BaseDataContainer::SaveToFile() {
    engine::Log::Info("SaveToFile : " + fileName);
    return SaveFileStore::Write(fileName, ToJsonText());
}

void BaseDataContainer::Log() const {
    engine::Log::Info(ToJsonText());
}
