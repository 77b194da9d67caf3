/*
 * Forwards to the text source set last. The pointer is not owned, so the source must outlive its
 * use here.
 */
#include "framework/JsonManager.h"

namespace Vornalis {

bool JsonManager::TryTakeText(const std::string& assetName, std::string& out) {
    return _textSource && _textSource->TryTakeText(assetName, out);
}

void JsonManager::ReleaseText(const std::string& assetName) {
    if (_textSource) _textSource->ReleaseText(assetName);
}

void JsonManager::SetTextSource(JsonTextSource* source) {
    _textSource = source;
}

}  // namespace Vornalis
