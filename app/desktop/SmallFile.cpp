/*
 * Opens the file, checks what was opened, then gathers it in chunks up to the cap. Failures after
 * the open all fall through to the single close at the end.
 */
#include "SmallFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

std::optional<std::string> readSmallFile(const std::string& path, std::size_t cap,
                                         std::string& error, bool* missing) {
    if (missing) *missing = false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (missing) *missing = errno == ENOENT;
        error = "cannot read " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::optional<std::string> bytes;
    struct stat st {};
    // Testing the descriptor instead of the path ensures that the file checked is the one read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = path + " is not a regular file";
    } else if (static_cast<unsigned long long>(st.st_size) > cap) {
        error = path + " is larger than " + std::to_string(cap) + " bytes";
    } else {
        std::string text;
        char chunk[8192];
        for (;;) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            // A signal interrupted the read before it got data, so it is tried again.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = "cannot read " + path + ": " + std::strerror(errno);
                break;
            }
            if (n == 0) {
                // Only reaching the end of the file fills the result; partial text is not
                // returned.
                bytes = std::move(text);
                break;
            }
            // Exactly `cap` bytes still pass.
            if (text.size() + static_cast<std::size_t>(n) > cap) {  // grew while read
                error = path + " is larger than " + std::to_string(cap) + " bytes";
                break;
            }
            text.append(chunk, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    return bytes;
}
