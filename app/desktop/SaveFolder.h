#pragma once

#include <string>

struct ShellOptions;

// Where this session's save store lives. A window plays on the player's own progress; tool runs
// (--headless, --autoplay) get a fresh temporary folder that goes away with this object, so a
// bot or a test never changes a player's save unless --save-dir asks for it.
class SaveFolder {
public:
    explicit SaveFolder(const ShellOptions& options);
    ~SaveFolder();
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;

    // Empty when no folder could be made; error() then says why.
    const std::string& path() const { return path_; }
    const std::string& error() const { return error_; }
    bool temporary() const { return temporary_; }

private:
    std::string path_;
    std::string error_;
    bool temporary_ = false;
};

// $XDG_DATA_HOME/rabbitrun, else ~/.local/share/rabbitrun.
std::string playerSaveDir();
