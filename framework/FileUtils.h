#pragma once

#include <functional>
#include <string>

#include "framework/SingletonForSceneObject.h"

// Reads a text from a local file or a web address and hands it to a callback.
class FileUtils : public SingletonForSceneObject<FileUtils> {
  public:
    using OnLoadComplete = std::function<void(const std::string&)>;

    // The callback runs exactly once: with the text, or with an empty text when it cannot be had. A local
    // path calls back before this returns; a path with "://" is fetched with a web GET and calls back on the
    // main thread in a later frame.
    static void LoadDataFromPath(const std::string& path, OnLoadComplete onLoadComplete);
};
