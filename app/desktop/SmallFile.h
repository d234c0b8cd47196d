#pragma once

#include <cstddef>
#include <optional>
#include <string>

// Reads a file the player hands the game (a settings file, an input script) the way the save
// store reads its own: opened without blocking (a FIFO does not hang the start), only when it
// is a regular file, and only up to `cap` bytes (a link to /dev/zero does not fill memory).
// nullopt with `error` set ("settings.conf is not a regular file") otherwise; a missing file
// says so in `error` and sets `missing`.
std::optional<std::string> readSmallFile(const std::string& path, std::size_t cap,
                                         std::string& error, bool* missing = nullptr);
