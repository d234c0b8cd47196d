// Built when SDL is not available: only headless runs are possible.
#include <cstdio>

#include "../WindowLoop.h"

int runWindowed(const ShellOptions&, GameDriver&, ShellSettings&) {
    std::fprintf(stderr, "rabbitrun: this build has no window support; run with --headless\n");
    return 1;
}
