/*
 * Loads a text by web request or from disk, depending on whether the path contains "://", and
 * reports success and failure alike through Complete.
 */
#include "framework/FileUtils.h"

#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "engine/services/WebClient.h"
#include "engine/storage/AtomicFile.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// An empty callback is skipped, since calling an empty std::function throws.
void Complete(const FileUtils::OnLoadComplete& callback, const std::string& text) {
    if (callback) callback(text);
}

}  // namespace

void FileUtils::LoadDataFromPath(const std::string& path, OnLoadComplete onLoadComplete) {
    engine::Log::Info("LoadStreamingAsset : " + path);
    if (path.find("://") != std::string::npos) {
        // Shared ownership keeps the callback alive in the response handler after this function
        // has returned.
        auto callback = std::make_shared<OnLoadComplete>(std::move(onLoadComplete));
        engine::Services::Web().Send(
            engine::WebRequest::Get(path), [callback](const engine::WebResponse& response) {
                if (response.result != engine::WebResult::Success) {
                    engine::Log::Error(response.error.empty() ? std::string("web request failed")
                                                              : response.error);
                    Complete(*callback, {});
                    return;
                }
                Complete(*callback, response.Text());
            });
        return;
    }
    std::string text;
    if (!engine::AtomicFile::Exists(path) || !engine::AtomicFile::Read(path, text)) {
        engine::Log::Error("File not found : " + path);
        Complete(onLoadComplete, {});
        return;
    }
    // Removes a leading three-byte UTF-8 mark so that it does not reach the callback's text. A
    // text shorter than the mark compares unequal and stays whole.
    if (text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0) text.erase(0, kByteOrderMark.size());
    Complete(onLoadComplete, text);
}
