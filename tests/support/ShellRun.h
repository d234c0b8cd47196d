#pragma once

// Runs the real `rabbitrun` binary for the shell's tests. The binary and the pack are compiled in
// (RABBITRUN_BIN_DEFAULT, RABBITRUN_ASSETS_DEFAULT); RABBITRUN_BIN and RABBITRUN_TEST_ASSETS in the
// environment override them.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

struct Outcome {
    int status = -1;  // the exit status, -1 when the binary did not exit by itself
    std::string out;  // standard output and standard error together
};

inline std::string shellBinary() {
    const char* bin = std::getenv("RABBITRUN_BIN");
    return bin ? bin : RABBITRUN_BIN_DEFAULT;
}

inline std::string shellAssets() {
    const char* assets = std::getenv("RABBITRUN_TEST_ASSETS");
    return assets ? assets : RABBITRUN_ASSETS_DEFAULT;
}

// The binary with `args` (shell words), after `env` (NAME=VALUE words for its environment).
inline Outcome runShell(const std::string& args, const std::string& env = "") {
    const std::string command = "env " + env + " " + shellBinary() + " " + args + " 2>&1";
    Outcome r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}
