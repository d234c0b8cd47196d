#include "SaveFolder.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "ShellOptions.h"
#include "XdgFolder.h"
#include "eng/DurableFolder.h"

namespace fs = std::filesystem;

namespace {

// The temporary folder also goes when Ctrl+C, a kill or a closed output pipe ends the run. The
// handler may only use async-signal-safe calls, so it lists the folder with the raw getdents64
// system call through a descriptor opened beforehand, unlinks what it finds, removes the folder and
// dies of the same signal.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};
int gTemporaryFd = -1;
char gTemporaryPath[4096];

struct LinuxDirent64 {
    ino64_t d_ino;
    off64_t d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[];
};

// Unlinks every entry of the temporary folder; false when the folder could not be listed.
bool unlinkEntries() {
    if (lseek(gTemporaryFd, 0, SEEK_SET) != 0) return false;
    alignas(LinuxDirent64) char buffer[4096];
    long got;
    while ((got = syscall(SYS_getdents64, gTemporaryFd, buffer, sizeof buffer)) > 0) {
        for (long at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const LinuxDirent64*>(buffer + at);
            const char* name = entry->d_name;
            if (!(name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))))
                unlinkat(gTemporaryFd, name, 0);
            at += entry->d_reclen;
        }
    }
    return got == 0;
}

void removeTemporaryAndDie(int signal) {
    if (gTemporaryFd >= 0) {
        // The store's writer thread may still be finishing a file in the folder: empty it again
        // until the folder goes, for at most about a second.
        const timespec pause{0, 5'000'000};
        for (int attempt = 0; attempt < 200; ++attempt) {
            if (!unlinkEntries() || rmdir(gTemporaryPath) == 0 || errno != ENOTEMPTY) break;
            nanosleep(&pause, nullptr);
        }
    }
    ::signal(signal, SIG_DFL);
    raise(signal);
}

void removeOnSignals(const std::string& path) {
    if (path.size() >= sizeof gTemporaryPath) return;
    path.copy(gTemporaryPath, path.size());
    gTemporaryPath[path.size()] = 0;
    gTemporaryFd = open(gTemporaryPath, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct sigaction action {};
    action.sa_handler = removeTemporaryAndDie;
    sigemptyset(&action.sa_mask);
    for (int signal : kEndingSignals) sigaction(signal, &action, nullptr);
}

void keepSignalsDefault() {
    for (int signal : kEndingSignals) ::signal(signal, SIG_DFL);
    if (gTemporaryFd >= 0) close(gTemporaryFd);
    gTemporaryFd = -1;
}

}  // namespace

std::string playerSaveDir() {
    return xdgFolder("XDG_DATA_HOME", ".local/share");
}

SaveFolder::SaveFolder(const ShellOptions& options) {
    std::error_code ec;
    if (options.saveDir.empty() && (options.headless || options.autoplay)) {
        std::string pattern = (fs::temp_directory_path(ec) / "rabbitrun-save-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            error_ = "cannot make a temporary save folder (" + std::string(std::strerror(errno)) +
                     "); pass --save-dir DIR";
            return;
        }
        path_ = pattern;
        temporary_ = true;
        removeOnSignals(path_);
        return;
    }
    path_ = options.saveDir.empty() ? playerSaveDir() : options.saveDir;
    if (!eng::createFoldersDurably(path_, ec)) {
        error_ = "cannot use save folder " + path_ + " (" + ec.message() + ")";
        path_.clear();
    }
}

SaveFolder::~SaveFolder() {
    if (!temporary_) return;
    keepSignalsDefault();
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}
