/*
 * Gives a test its own new directory under the system's temporary path and removes it, contents
 * included, when the object goes.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// A throw-away save folder for one test.
class StoreFolder {
public:
    StoreFolder() {
        // mkdtemp overwrites the X's in place, so it needs a writable, named buffer.
        std::string pattern = (std::filesystem::temp_directory_path() / "rr-store-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
    }
    ~StoreFolder() {
        // Taking an error_code keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    StoreFolder(const StoreFolder&) = delete;
    StoreFolder& operator=(const StoreFolder&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    std::string store() const { return (dir_ / "UserDefault.xml").string(); }

private:
    std::filesystem::path dir_;
};

inline std::string readWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
