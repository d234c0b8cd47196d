#pragma once

#include <string>
#include <system_error>

namespace eng {

// Creates `dir` and any missing folders above it, like std::filesystem::create_directories,
// and syncs the folder that holds each new one: a power cut after the first start must not
// take the save folder, and every synced save in it, away. True when `dir` is a folder.
bool createFoldersDurably(const std::string& dir, std::error_code& ec);

}  // namespace eng
