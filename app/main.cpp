/*
 * Parses the command line, installs the game content and hands over to the app, whose exit code it
 * returns. Bad arguments end with 2, a help request with 0.
 */
#include <cstdio>

#include "App.h"
#include "content/GameContent.h"
#include "engine/app/CommandLine.h"

int main(int argc, char** argv) {
    engine::AppOptions options;
    std::string error;
    if (!engine::CommandLine::Parse(argc, argv, options, error)) {
        std::fprintf(stderr, "tessaline: %s\n%s", error.c_str(), engine::CommandLine::Usage());
        return 2;
    }
    if (options.help) {
        std::fputs(engine::CommandLine::Usage(), stdout);
        return 0;
    }
    GameContent::Install();
    tessaline::App app(options);
    return app.Run();
}
