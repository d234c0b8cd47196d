#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace eng {

// The journal that makes a save survive the death of the process at once, on the game's
// thread: each save writes the whole store image, numbered, into one of two slots of
// "<store>.journal" with a single pwrite. The kernel keeps the written pages even when the
// process is killed, so once write() returns, the image is safe from anything but a power
// cut; the store's writer thread makes it durable shortly after. Slots alternate, so a
// write cut short leaves the previous image intact, and a checksum tells the two apart.
//
// Images from an earlier boot are not trusted (after a power cut the pages may never have
// reached the disk): the store file, synced by the writer, is the truth then. Within a boot
// (or where the system gives no boot id) an image is used only when its number is above the
// store file's: storage that loses unwritten pages can leave an older slot behind.
class SaveJournal {
public:
    static constexpr std::size_t kMaxImageBytes = 1 << 20;

    explicit SaveJournal(std::string path) : path_(std::move(path)) {}
    ~SaveJournal();
    SaveJournal(const SaveJournal&) = delete;
    SaveJournal& operator=(const SaveJournal&) = delete;

    // Writes `image` as number `seq`; false with a reason when it did not reach the kernel.
    bool write(std::uint64_t seq, const std::string& image, std::string& reason);
    // Deletes the journal (after a clean shutdown, when the store file holds its last image).
    void remove();

    struct Entry {
        std::uint64_t seq = 0;
        std::string image;
    };
    // The newest intact image written during this boot, if any.
    static std::optional<Entry> readLatest(const std::string& path);

    // Tests: act as if this process ran in the boot named `id` (the real one when empty).
    static void pretendBoot(const std::string& id);

private:
    std::string path_;
    int fd_ = -1;
    std::string buffer_;  // header and image of the write in progress, kept for its capacity
};

}  // namespace eng
