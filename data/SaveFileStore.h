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

    // The current main copy becomes the backup, then the text is written atomically as the main copy.
    // False (logged) when the name is not a plain file name or the write failed.
    static bool Write(std::string_view fileName, std::string_view text);

    // Renames a damaged file to "<path>.corrupt-<n>" (first free n), so it is kept but no longer read.
    // Returns the new path, or "" when it could not be moved (logged).
    static std::string SetAside(const std::string& path);
};
