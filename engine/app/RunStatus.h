#pragma once

namespace engine {

// What a run reports through its exit code besides the app's own failures. The game reports here; the app
// returns the first code reported when nothing else went wrong.
class RunStatus {
  public:
    // A save or the preferences could not be written during the run (nothing already on disk was lost).
    static constexpr int kProgressNotSaved = 5;
    // The game refused to start: the packaged folder lacks the starting saves of a new player.
    static constexpr int kNoStartingSaves = 6;

    // Shown once a run, when the first write of the player's progress fails.
    static constexpr const char* kNotSavedNotice =
        "Progress cannot be saved: the game folder cannot be written";

    // A write of the player's progress failed: the first of a run shows the notice (a toast) and sets the
    // run's exit code.
    static void ProgressNotSaved();

    // True when the code is new to this run (the first report of it); the first code reported is kept.
    static bool Report(int code);
    static bool Reported(int code);
    // The first code reported, 0 when none was.
    static int Code();
    static void Clear();
};

}  // namespace engine
