#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// What the app was asked to do.
struct AppOptions {
    bool headless = false;
    int frames = -1;  // -1: run until quit
    std::string dataDir;
    std::string assets;
    int width = 540;
    int height = 960;
    bool hasSeed = false;
    uint32_t seed = 0;
    bool hasClock = false;  // the start time of a run on fixed frames (--clock)
    int64_t clockUtcTicks = 0;
    std::string screenshot;
    std::string input;
    std::string dumpScene;
    bool hasNotification = false;  // started from a notification (--from-notification ID)
    int fromNotification = 0;
    bool help = false;
};

class CommandLine {
  public:
    // False with a message naming the bad argument; out holds the defaults plus what parsed.
    static bool Parse(const std::vector<std::string>& args, AppOptions& out, std::string& error);
    static bool Parse(int argc, char** argv, AppOptions& out, std::string& error);
    static const char* Usage();
};

}  // namespace engine
