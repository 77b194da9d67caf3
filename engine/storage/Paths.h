#pragma once

#include <string>
#include <string_view>

namespace engine {

// The game's two folders and the path checks every file access goes through.
//
// The persistent folder holds what the game writes (saves, preferences, installed tables); by default
// $XDG_DATA_HOME/tessaline, else $HOME/.local/share/tessaline. It is created on first use.
// The packaged folder holds what ships with the game (`assets/`); by default the `assets` folder beside the
// executable's folder, else the one in the source tree.
class Paths {
  public:
    // Creates the folder when it is missing (a failure is logged; the path is still returned).
    static std::string PersistentFolder();
    // An empty folder goes back to the default. A relative folder is made absolute.
    static void SetPersistentFolder(std::string_view folder);

    static std::string PackagedFolder();
    static void SetPackagedFolder(std::string_view folder);

    // "a" + "/" + "b" with one separator between them; an empty side gives the other side.
    static std::string Join(std::string_view folder, std::string_view name);

    // A name that stays inside the folder it is joined to: not empty, not absolute, no "." or ".."
    // component, no empty component, no backslash, no NUL.
    static bool IsInsideName(std::string_view relative);
    // A single file name: IsInsideName and no separator at all.
    static bool IsPlainFileName(std::string_view name);
    // Joins folder and relative when the name stays inside; otherwise logs and returns false.
    static bool TryJoinInside(std::string_view folder, std::string_view relative, std::string& out);

    // Creates the folder and its parents; true when it exists afterwards.
    static bool EnsureFolder(std::string_view folder);

    // Creates the folder when missing and writes, flushes and removes a probe file in it. False with the
    // reason in `error` (nothing logged) when the game could not save there.
    static bool CheckWritable(std::string_view folder, std::string& error);

    // The default folders, as the environment gives them now (for tests and the app's help text).
    static std::string DefaultPersistentFolder();
    static std::string DefaultPackagedFolder();
};

}  // namespace engine
