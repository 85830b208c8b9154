/*
 * Turns the arguments into one game run: a parse error prints usage to stderr and exits with 2,
 * help prints it to stdout and exits with 0.
 */
#include "app/CommandLine.h"
#include "app/GameRun.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto commandLine = app::parseCommandLine(args, error);
    if (!commandLine) {
        std::fprintf(stderr, "tankgame: %s\n%s", error.c_str(), app::usage().c_str());
        return 2;
    }
    if (commandLine->help) {
        std::fputs(app::usage().c_str(), stdout);
        return 0;
    }
    return app::runGame(*commandLine);
}
