#pragma once

#include <string>
#include <string_view>

namespace engine {

// Whole-file reads and writes. A write goes to a temporary file in the same folder, is flushed to disk and
// then renamed over the target, so the target is always either the old file or the new one, never torn.
class AtomicFile {
  public:
    // Creates missing parent folders. On any failure: a log line, false, and the old file untouched.
    static bool Write(const std::string& path, std::string_view bytes);
    // The same without the log line: what failed goes to `error`, for the caller's own line.
    static bool Write(const std::string& path, std::string_view bytes, std::string& error);
    // Appends to a regular file, creating it (and missing parent folders). A link, a folder or any other
    // kind of file at path is refused, never followed. False with the reason in `error` (nothing logged).
    static bool Append(const std::string& path, std::string_view bytes, std::string& error);
    // The whole file into out. A missing or unreadable file: a log line, false, out untouched.
    static bool Read(const std::string& path, std::string& out);
    // Like Read, but a file longer than maxBytes (or one that is not a regular file, such as a device)
    // is refused with a log line, without reading more than maxBytes + 1 bytes.
    static bool Read(const std::string& path, std::string& out, size_t maxBytes);
    // Nothing or a regular file (or a link to one) at path: what Write may replace. Otherwise false with
    // the reason (a pipe, a device, a folder).
    static bool IsReplaceable(const std::string& path, std::string& why);
    // A regular file (or a link to one) exists at path.
    static bool Exists(const std::string& path);
    // Removes a regular file. True when no file is left there (also when there was none).
    static bool Remove(const std::string& path);
    // Removes the temporary files that interrupted writes left in the folder and its sub-folders (two
    // levels down), except those of a process still running. Returns how many were removed.
    static int RemoveLeftoverTemporaries(const std::string& folder);
};

}  // namespace engine
