#pragma once

#include <string>
#include <string_view>

// Files of the persistent folder that the game writes whole: each write is atomic, and the previous
// copy is kept as "<name>.bak" so a damaged main copy never costs the player's progress.
class SaveFileStore {
  public:
    static std::string MainPath(std::string_view fileName);
    static std::string BackupPath(std::string_view fileName);
    // The packaged starting copy under "initial/".
    static std::string PackagedPath(std::string_view fileName);

    // A save is never larger than this; a larger file is treated as damaged.
    static constexpr size_t MAX_FILE_BYTES = 64u << 20;

    // The current main copy becomes the backup, then the text is written atomically as the main copy.
    // Only a main copy known to be whole (read cleanly or written by this run) replaces the backup; one
    // whose state is unknown is checked first. False (logged) when the name is not a plain file name or
    // the write failed.
    [[nodiscard]] static bool Write(std::string_view fileName, std::string_view text);

    // What the loader learnt of the main copy in the current persistent folder: true when it read it
    // cleanly, false when it is damaged (it then never becomes the backup).
    static void NoteMainCopy(std::string_view fileName, bool clean);
    // Forgets what NoteMainCopy and Write learnt (tests, a new persistent folder).
    static void ForgetMainCopies();

    // Renames a damaged file to "<path>.corrupt-<n>" (first free n), so it is kept but no longer read.
    // Returns the new path, or "" when it could not be moved (logged).
    static std::string SetAside(const std::string& path);
    // Like SetAside, without a log line (the caller writes its own); a file or a folder.
    static std::string SetAsideQuietly(const std::string& path);
    // When a folder stands where the file at `path` belongs: renames it to "<path>.corrupt-<n>" (no log
    // line; the caller writes its own) and returns true with the new path in `aside` ("" when it could not
    // be moved). False when no folder is there.
    static bool SetAsideFolder(const std::string& path, std::string& aside);
    // Copies a damaged file to "<path>.corrupt-<n>", leaving it in place. Returns the copy's path or "".
    static std::string CopyAside(const std::string& path);
};
