/*
 * Stores numbered images of the save store in two slots of one file and reads back the newest that
 * passes its checks. write() builds header and image in one buffer and puts it in slot seq % 2;
 * readLatest() tries both slots and keeps the higher number. A slot whose magic, boot id, length
 * or checksum does not fit counts as absent, not as an error. Callers should raise seq by one per
 * save: a step of two would overwrite the newest image.
 */
#include "platform/SaveJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {
namespace {

// Slot header: magic, boot id, image number, image length, checksum of all of it.
constexpr char kMagic[8] = {'R', 'R', 'J', 'O', 'U', 'R', '1', '\n'};
constexpr std::size_t kBootIdBytes = 40;
// 8 + 40 + 24 = 72 bytes. A slot therefore takes 72 + 1048576 = 1048648 bytes, which is also the
// offset of slot 1, so changing any of these sizes makes existing journals unreadable in that
// slot.
constexpr std::size_t kHeaderBytes = sizeof kMagic + kBootIdBytes + 8 + 8 + 8;
constexpr off_t kSlotBytes = static_cast<off_t>(kHeaderBytes + SaveJournal::kMaxImageBytes);

// Where the system gives no boot id, every boot reads the same 40 NUL bytes: the journal's
// image numbers, compared with the store file's, still keep an old image out.
std::string readBootId() {
    char text[kBootIdBytes] = {};
    const int fd = ::open("/proc/sys/kernel/random/boot_id", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        // One byte less than the buffer, so the text always keeps a closing NUL.
        const ssize_t n = ::read(fd, text, sizeof text - 1);
        ::close(fd);
        if (n > 0 && text[n - 1] == '\n') text[n - 1] = '\0';
    }
    return std::string(text, kBootIdBytes);
}

std::string& bootIdStorage() {
    static std::string id = readBootId();
    return id;
}

const std::string& bootId() {
    return bootIdStorage();
}

// Passing an earlier result as `hash` continues it: header first, then image, gives the sum of
// both as if they were one block.
std::uint64_t checksum(const char* bytes, std::size_t n,
                       std::uint64_t hash = 14695981039346656037ull) {
    for (std::size_t i = 0; i < n; ++i) {
        hash ^= static_cast<unsigned char>(bytes[i]);
        hash *= 1099511628211ull;
    }
    return hash;
}

void putU64(char* at, std::uint64_t value) {
    // Lowest byte first whatever the machine's own order: 0x0102 is stored as 02 01 and six zero
    // bytes.
    for (int i = 0; i < 8; ++i) at[i] = static_cast<char>(value >> (8 * i));
}

std::uint64_t getU64(const char* at) {
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
        value |= std::uint64_t(static_cast<unsigned char>(at[i])) << (8 * i);
    return value;
}

bool preadAll(int fd, char* out, std::size_t n, off_t offset) {
    std::size_t done = 0;
    while (done < n) {
        const ssize_t got = ::pread(fd, out + done, n - done, offset + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        // End of file before n bytes is a failure too, so a slot not yet written or cut short
        // reads as absent.
        if (got <= 0) return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

std::optional<SaveJournal::Entry> readSlot(int fd, int slot) {
    char header[kHeaderBytes];
    const off_t at = slot * kSlotBytes;
    if (!preadAll(fd, header, sizeof header, at)) return std::nullopt;
    if (std::memcmp(header, kMagic, sizeof kMagic) != 0) return std::nullopt;
    if (std::memcmp(header + sizeof kMagic, bootId().data(), kBootIdBytes) != 0)
        return std::nullopt;
    const char* numbers = header + sizeof kMagic + kBootIdBytes;
    const std::uint64_t length = getU64(numbers + 8);
    // The length is not yet covered by a verified checksum here, so it is limited before it sizes
    // the image.
    if (length > SaveJournal::kMaxImageBytes) return std::nullopt;
    SaveJournal::Entry entry;
    entry.seq = getU64(numbers);
    entry.image.resize(length);
    if (!preadAll(fd, entry.image.data(), length, at + static_cast<off_t>(kHeaderBytes)))
        return std::nullopt;
    // Covers the first 64 header bytes and the image, leaving out the last 8, which hold the sum
    // itself.
    const std::uint64_t sum =
        checksum(entry.image.data(), length, checksum(header, kHeaderBytes - 8));
    if (sum != getU64(numbers + 16)) return std::nullopt;
    return entry;
}

}  // namespace

void SaveJournal::pretendBoot(const std::string& id) {
    std::string& stored = bootIdStorage();
    stored = id.empty() ? readBootId() : id;
    // Both the header copy and the comparison use exactly kBootIdBytes, so a shorter id has to be
    // padded.
    stored.resize(kBootIdBytes, '\0');
}

SaveJournal::~SaveJournal() {
    if (fd_ >= 0) ::close(fd_);
}

bool SaveJournal::write(std::uint64_t seq, const std::string& image, std::string& reason) {
    if (image.size() > kMaxImageBytes) {
        reason = "the store is larger than " + std::to_string(kMaxImageBytes) + " bytes";
        return false;
    }
    // The file is created by the first write and stays open for later ones.
    if (fd_ < 0) {
        fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd_ < 0) {
            reason = "cannot create " + path_ + ": " + std::strerror(errno);
            return false;
        }
    }
    buffer_.assign(kHeaderBytes, '\0');
    std::memcpy(buffer_.data(), kMagic, sizeof kMagic);
    std::memcpy(buffer_.data() + sizeof kMagic, bootId().data(), kBootIdBytes);
    char* numbers = buffer_.data() + sizeof kMagic + kBootIdBytes;
    putU64(numbers, seq);
    putU64(numbers + 8, image.size());
    putU64(numbers + 16,
           checksum(image.data(), image.size(), checksum(buffer_.data(), kHeaderBytes - 8)));
    buffer_ += image;
    // Image 7 goes to slot 1 and image 8 to slot 0, so 7 stays whole while 8 is being written.
    const off_t at = static_cast<off_t>(seq % 2) * kSlotBytes;
    std::size_t done = 0;
    while (done < buffer_.size()) {
        const ssize_t n = ::pwrite(fd_, buffer_.data() + done, buffer_.size() - done,
                                   at + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            reason = "cannot write " + path_ + ": " + std::strerror(n == 0 ? EIO : errno);
            return false;
        }
        // A partial write continues where it stopped; until the rest arrives, the checksum keeps
        // the slot from being accepted.
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void SaveJournal::remove() {
    if (fd_ >= 0) ::close(fd_);
    // Lets a later write() open a new file instead of using the closed descriptor.
    fd_ = -1;
    ::unlink(path_.c_str());
}

std::optional<SaveJournal::Entry> SaveJournal::readLatest(const std::string& path) {
    // O_NONBLOCK keeps the open from waiting if the path is a FIFO; the regular-file check then
    // turns it away.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<Entry> best;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        for (int slot = 0; slot < 2; ++slot) {
            std::optional<Entry> entry = readSlot(fd, slot);
            // An image whose number does not belong in this slot cannot have been put there by
            // write(), so it is ignored.
            if (entry && entry->seq % 2 == static_cast<std::uint64_t>(slot) &&
                (!best || entry->seq > best->seq))
                best = std::move(entry);
        }
    }
    ::close(fd);
    return best;
}

}  // namespace eng
