// A short real game runs with every file operation in its save folder recorded. The record is
// then replayed into each state a power cut could leave at each moment: a file's data is on
// the disk up to its last fsync, and later writes are missing, kept in part (the first half of
// them), whole, the last one torn or zero-filled; a folder's entries (creations, renames,
// links, deletions) are kept up to the folder's last fsync, and later ones all, all but the
// last, or none. The store is started on every such state, after a reboot and within the same
// boot (storage that drops unwritten pages, or a system without a boot id), and must hold a
// whole image the game wrote that is never older than the last one the game had synced.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "FileOps.h"
#include "eng/Log.h"
#include "eng/UserDefault.h"
#include "platform/SaveJournal.h"

namespace fs = std::filesystem;

namespace {

// Runs the game once under the recorder, then rebuilds and checks the disks a power cut could have
// left. runGame produces the record and readRecord turns it into Ops. One Disk takes them all in
// order, to find which image was synced after each operation; a second Disk repeats them one at a
// time, and its afterPowerCut gives the files for each mix of DataKept and EntriesKept. Those
// files are written to a scratch folder and loaded through the store, and what it returns is
// compared, as Contents, with the images the game wrote.
struct Op {
    std::uint32_t op = 0;
    int fd = -1;
    std::int64_t offset = 0;
    std::string path, path2, data;
};

// Reads fields in the order in which record in FileOpRecorder.c puts them. The end of the file
// before a new record ends the list normally.
std::vector<Op> readRecord(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<Op> ops;
    auto bytes = [&](std::string& out) {
        // Each string carries its own length, so paths and data may hold any byte, zero included.
        std::uint32_t n = 0;
        in.read(reinterpret_cast<char*>(&n), sizeof n);
        out.resize(n);
        if (n) in.read(out.data(), n);
    };
    for (;;) {
        Op op;
        std::int32_t fd = 0;
        if (!in.read(reinterpret_cast<char*>(&op.op), sizeof op.op)) break;
        in.read(reinterpret_cast<char*>(&fd), sizeof fd);
        in.read(reinterpret_cast<char*>(&op.offset), sizeof op.offset);
        bytes(op.path);
        bytes(op.path2);
        bytes(op.data);
        // A record cut off in the middle is dropped whole, so that no half-read operation is
        // replayed.
        if (!in) break;
        op.fd = fd;
        ops.push_back(std::move(op));
    }
    return ops;
}

// What a store holds, independent of how the file spells it. Two images are the same save when
// both maps are equal.
struct Contents {
    std::map<std::string, std::string> strings;
    std::map<std::string, bool> bools;
    bool operator==(const Contents& o) const { return strings == o.strings && bools == o.bools; }
};

// How much of what was not synced a state keeps.
enum class DataKept { None, FirstHalf, All, LastTorn, LastZeroed };
// Applied to each folder separately, counted from that folder's own last sync.
enum class EntriesKept { None, AllButLast, All };
constexpr DataKept kDataKept[] = {DataKept::None, DataKept::FirstHalf, DataKept::All,
                                  DataKept::LastTorn, DataKept::LastZeroed};
constexpr EntriesKept kEntriesKept[] = {EntriesKept::None, EntriesKept::AllButLast,
                                        EntriesKept::All};

// Files and folders below the recorded root, with what each has synced and what not yet.
class Disk {
public:
    // Node 0 is the root folder; find starts there and an empty path leads to it.
    Disk() { make(true); }

    void apply(const Op& op, const std::string& root) {
        // Cuts the root off, so the same record can be laid out below any other folder: with the
        // root /w/home, /w/home/data/x becomes /data/x.
        auto relative = [&](const std::string& path) { return path.substr(root.size()); };
        switch (op.op) {
            case kOpOpen: {
                int node = find(relative(op.path));
                // For an open, the offset field holds the flags. Only O_CREAT may add a file; an
                // open that finds none and may not create it is ignored.
                if (node < 0 && (op.offset & O_CREAT)) {
                    node = make(false);
                    change(relative(op.path), node);
                }
                if (node < 0) return;
                fds_[op.fd] = node;
                // Emptying the file is itself an unsynced write, so a power cut may still bring
                // the old bytes back.
                if (op.offset & O_TRUNC) write(node, {0, "", true});
                return;
            }
            case kOpClose:
                fds_.erase(op.fd);
                return;
            case kOpWrite:
                // A descriptor whose open was ignored has no node, and its writes are ignored with
                // it.
                if (fds_.count(op.fd)) write(fds_[op.fd], {op.offset, op.data, false});
                return;
            case kOpTruncate:
                if (fds_.count(op.fd)) write(fds_[op.fd], {op.offset, "", true});
                return;
            case kOpSync:
                if (fds_.count(op.fd)) sync(fds_[op.fd]);
                return;
            case kOpRename: {
                const int node = find(relative(op.path));
                if (node < 0) return;
                const auto [fromDir, fromName] = split(relative(op.path));
                const auto [toDir, toName] = split(relative(op.path2));
                const int from = find(fromDir), to = find(toDir);
                // Within one folder, the removal and the new name form one change, so no state
                // shows the file under both names or under neither because of this rename. The
                // removal comes first, so renaming a file to its own name keeps it.
                if (from == to) {
                    changeIn(from, {{fromName, -1}, {toName, node}});
                } else {
                    // Across folders each side is synced on its own, so a power cut can keep one
                    // without the other: the file may appear twice or be gone.
                    changeIn(to, {{toName, node}});
                    changeIn(from, {{fromName, -1}});
                }
                return;
            }
            case kOpLink:
                // Both names lead to the same node, so a write or sync through one is seen through
                // the other.
                if (const int node = find(relative(op.path)); node >= 0)
                    change(relative(op.path2), node);
                return;
            case kOpUnlink:
                // Only the name goes. The node stays, because an open descriptor or the folder's
                // synced entries may still lead to it.
                change(relative(op.path), -1);
                return;
            case kOpMkdir:
                // The new folder starts empty and unsynced; until its parent is synced, a power
                // cut can lose it with everything inside.
                change(relative(op.path), make(true));
                return;
        }
    }

    // The folder's current content at `relative`, as the running game saw it.
    std::optional<std::string> current(const std::string& relative) const {
        const int node = find(relative);
        if (node < 0 || nodes_[node].folder) return std::nullopt;
        return nodes_[node].data;
    }
    // Gives -1 for a descriptor that is not open in the replay.
    int nodeOf(int fd) const {
        auto it = fds_.find(fd);
        return it == fds_.end() ? -1 : it->second;
    }
    int find(const std::string& relative) const {
        int node = 0;
        for (const auto& part : fs::path(relative)) {
            // A leading slash and empty parts name no folder, so "/data" and "data" lead to the
            // same node. A file has no entries, so a path that goes on below one ends in -1.
            if (part.empty() || part == "/") continue;
            const auto& entries = nodes_[node].entries;
            auto it = entries.find(part.string());
            if (it == entries.end()) return -1;
            node = it->second;
        }
        return node;
    }

    // The files a power cut now leaves (relative path -> bytes; folders end with '/').
    std::map<std::string, std::string> afterPowerCut(DataKept data, EntriesKept entries) const {
        std::map<std::string, std::string> files;
        // Only kept entries are followed: a file with synced data is still lost if its name was
        // not, and a file whose name was synced before its data comes out empty or old.
        std::function<void(int, const std::string&)> walk = [&](int node, const std::string& at) {
            for (const auto& [name, child] : keptEntries(nodes_[node], entries)) {
                if (nodes_[child].folder) {
                    // The trailing slash marks a folder and also sorts "a/" before "a/x", so
                    // whoever writes the map out in order makes a folder before its content.
                    files[at + name + "/"] = "";
                    walk(child, at + name + "/");
                } else {
                    files[at + name] = keptData(nodes_[child], data);
                }
            }
        };
        walk(0, "");
        return files;
    }

private:
    // One step on a file's data. With truncate set, at is the new length and bytes is unused.
    struct Write {
        std::int64_t at;
        std::string bytes;
        bool truncate;
    };
    using Change = std::vector<std::pair<std::string, int>>;  // name -> node, -1 removes
    // Two views of a file or folder: data and entries are what the running game sees, synced and
    // syncedEntries what is surely on the disk. Applying all of unsynced to synced gives data
    // again, and the same holds for the entries; write, changeIn and sync keep it so.
    struct Node {
        bool folder = false;
        std::string data, synced;
        std::vector<Write> unsynced;
        std::map<std::string, int> entries, syncedEntries;
        std::vector<Change> unsyncedChanges;
    };

    static void put(std::string& data, const Write& w) {
        if (w.truncate) {
            // Can also lengthen the file; the added part reads as zeros.
            data.resize(static_cast<std::size_t>(w.at), '\0');
            return;
        }
        const auto at = static_cast<std::size_t>(w.at);
        // A write past the end fills the gap with zeros: 3 bytes of data and a write of 2 bytes at
        // 5 give 7 bytes, with zeros at 3 and 4.
        if (data.size() < at + w.bytes.size()) data.resize(at + w.bytes.size(), '\0');
        data.replace(at, w.bytes.size(), w.bytes);
    }
    static void put(std::map<std::string, int>& entries, const Change& change) {
        for (const auto& [name, node] : change) {
            if (node < 0)
                entries.erase(name);
            else
                entries[name] = node;
        }
    }

    // Starts from the synced bytes and applies the first part of the later writes, in order. Of 5
    // unsynced writes, None keeps 0, FirstHalf 2 and All 5; LastTorn and LastZeroed keep 4 and
    // then a damaged fifth.
    static std::string keptData(const Node& node, DataKept kept) {
        std::string data = node.synced;
        const std::size_t n = node.unsynced.size();
        // Without this exit, n - 1 below would wrap around for a file with nothing unsynced.
        if (n == 0 || kept == DataKept::None) return data;
        const std::size_t whole = kept == DataKept::All         ? n
                                  : kept == DataKept::FirstHalf ? n / 2
                                                                : n - 1;
        for (std::size_t i = 0; i < whole; ++i) put(data, node.unsynced[i]);
        if (kept == DataKept::LastTorn || kept == DataKept::LastZeroed) {
            // A copy, because the node must stay intact for the other states. A torn write of 7
            // bytes keeps its first 3; a zeroed one keeps its length, so the file still grows. A
            // truncation carries no bytes and is applied whole either way.
            Write last = node.unsynced[n - 1];
            if (kept == DataKept::LastTorn)
                last.bytes.resize(last.bytes.size() / 2);
            else
                last.bytes.assign(last.bytes.size(), '\0');
            put(data, last);
        }
        return data;
    }

    // The same for names: of 3 unsynced changes, All keeps 3, AllButLast 2 and None 0. With no
    // changes at all, AllButLast must give 0 rather than wrap around.
    static std::map<std::string, int> keptEntries(const Node& node, EntriesKept kept) {
        std::map<std::string, int> entries = node.syncedEntries;
        const std::size_t n = node.unsyncedChanges.size();
        const std::size_t applied = kept == EntriesKept::All          ? n
                                    : kept == EntriesKept::AllButLast ? (n ? n - 1 : 0)
                                                                      : 0;
        for (std::size_t i = 0; i < applied; ++i) put(entries, node.unsyncedChanges[i]);
        return entries;
    }

    // "/data/rabbitrun" becomes "/data" and "rabbitrun"; for "/data" the parent is "/", which find
    // resolves to the root.
    static std::pair<std::string, std::string> split(const std::string& relative) {
        const fs::path p(relative);
        return {p.parent_path().string(), p.filename().string()};
    }

    // Nodes are named by index and never removed, so an index stays valid for good. A reference
    // into nodes_ does not: adding a node may move them all.
    int make(bool folder) {
        nodes_.emplace_back();
        nodes_.back().folder = folder;
        return static_cast<int>(nodes_.size()) - 1;
    }
    void write(int node, const Write& w) {
        put(nodes_[node].data, w);
        nodes_[node].unsynced.push_back(w);
    }
    // Serves files and folders alike, since the unused half of a node is empty. Syncing a file
    // does not sync its name, which belongs to the parent folder's entries.
    void sync(int node) {
        Node& n = nodes_[node];
        n.synced = n.data;
        n.unsynced.clear();
        n.syncedEntries = n.entries;
        n.unsyncedChanges.clear();
    }
    void change(const std::string& relative, int node) {
        const auto [dir, name] = split(relative);
        changeIn(find(dir), {{name, node}});
    }
    // One Change is the unit that a power cut keeps or loses as a whole, so names that must change
    // together have to come in one call. A missing folder is ignored.
    void changeIn(int dir, const Change& change) {
        if (dir < 0) return;
        put(nodes_[dir].entries, change);
        nodes_[dir].unsyncedChanges.push_back(change);
    }

    std::vector<Node> nodes_;
    std::map<int, int> fds_;
};

// Takes the image out of whatever surrounds it, so the same function reads the store file and a
// write with other bytes before or after the image. The 15 is the length of the closing tag with
// its line break: an image from 20 whose tag starts at 100 is cut to 95 bytes.
std::optional<Contents> parseImage(const std::string& bytes) {
    const auto at = bytes.find("<?xml");
    if (at == std::string::npos) return std::nullopt;
    Contents c;
    if (!eng::UserDefault::parse(bytes.substr(at, bytes.find("</userDefault>\n", at) + 15 - at),
                                 c.strings, c.bools))
        return std::nullopt;
    return c;
}

// Returns the game's exit code, or -1 if a signal ended it. Here 99 means that its output could
// not be redirected and 98 that it could not be started.
int runGame(const fs::path& root, const fs::path& record, const std::string& saveDir) {
    const pid_t child = fork();
    if (child == 0) {
        // Set in the child only, so the recorder is loaded into the game and not into this test,
        // whose own file operations must stay out of the record.
        setenv("LD_PRELOAD", RABBITRUN_FILE_RECORDER, 1);
        // The preloaded recorder comes before the AddressSanitizer runtime, which would otherwise
        // refuse to start in that order.
        setenv("ASAN_OPTIONS", "verify_asan_link_order=0:detect_leaks=0", 1);
        setenv("RR_RECORD_ROOT", root.c_str(), 1);
        setenv("RR_RECORD_LOG", record.c_str(), 1);
        // The output goes beside the root, not below it, so it does not show up in the record.
        if (!freopen((root.parent_path() / "game.out").c_str(), "w", stderr)) _exit(99);
        const char* bin =
            std::getenv("RABBITRUN_BIN") ? std::getenv("RABBITRUN_BIN") : RABBITRUN_BIN_DEFAULT;
        // A fixed seed and the fake clock keep the run from depending on chance or on the
        // machine's speed.
        execl(bin, bin, "--headless", "--autoplay", "--fake-clock", "--seed", "3", "--frames",
              "9000", "--save-dir", saveDir.c_str(), "--assets", RABBITRUN_ASSETS_DEFAULT,
              static_cast<char*>(nullptr));
        _exit(98);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class PowerCutTest : public ::testing::Test {
protected:
    PowerCutTest() {
        // Thousands of small files can be written and deleted here, so a folder held in memory is
        // preferred where there is one.
        const fs::path base =
            fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "rr-powercut-XXXXXX").string();
        // mkdtemp writes the final name into the pattern, hence the string that can be changed.
        work_ = ::mkdtemp(pattern.data());
        eng::setLogQuiet(true);
    }
    ~PowerCutTest() override {
        // The boot and the quiet log are set without an object, so they would outlast this test if
        // they were not set back.
        eng::SaveJournal::pretendBoot("");
        eng::setLogQuiet(false);
        std::error_code ignored;
        // With an error code the removal does not throw, which in a destructor would end the
        // program.
        fs::remove_all(work_, ignored);
    }
    fs::path work_;
};

TEST_F(PowerCutTest, EveryStateAPowerCutLeavesHoldsTheLastSyncedProgressOrNewer) {
    const fs::path root = work_ / "home";
    // Made before the recorder runs, so the record starts from an existing empty root, just as a
    // new Disk does.
    fs::create_directories(root);
    const std::string storeFolder = "/data/rabbitrun";  // made by the game, below the root
    const std::string store = storeFolder + "/UserDefault.xml";
    ASSERT_EQ(runGame(root, work_ / "record", root.string() + storeFolder), 0)
        << std::ifstream(work_ / "game.out").rdbuf();
    const std::vector<Op> ops = readRecord(work_ / "record");
    ASSERT_GT(ops.size(), 20u) << "nothing recorded: is the recorder preloaded?";

    // Every image the game wrote, in the order it first wrote each (the journal's write comes
    // first, so this is the order of the saves), and at each moment the one it had synced last:
    // its file renamed into place and the folder synced after that.
    Disk disk;
    std::vector<Contents> images;
    // Entry k belongs to the moment after the first k operations, so there is one more entry than
    // operations and entry 0 is the state before the first.
    std::vector<int> syncedBefore(ops.size() + 1, -1);  // index into images, -1: none yet
    std::set<std::string> keys, boolKeys;
    int synced = -1;
    for (std::size_t k = 0; k < ops.size(); ++k) {
        const Op& op = ops[k];
        disk.apply(op, root.string());
        if (op.op == kOpWrite)
            if (std::optional<Contents> image = parseImage(op.data)) {
                // The store is read key by key, so load needs every key that occurs in some image.
                for (const auto& entry : image->strings) keys.insert(entry.first);
                for (const auto& entry : image->bools) boolKeys.insert(entry.first);
                // An image written more than once, such as to the journal and then to the store's
                // file, keeps the index of its first write.
                if (std::find(images.begin(), images.end(), *image) == images.end())
                    images.push_back(*image);
            }
        // Counts a save as synced at the folder's sync, not at the rename. Before the folder
        // exists both sides can be -1, but then current finds no file either and synced stays as
        // it was.
        if (op.op == kOpSync && disk.nodeOf(op.fd) == disk.find(storeFolder))
            if (const auto bytes = disk.current(store))
                if (const std::optional<Contents> now = parseImage(*bytes))
                    synced = static_cast<int>(std::find(images.begin(), images.end(), *now) -
                                              images.begin());
        syncedBefore[k + 1] = synced;
    }
    ASSERT_GE(synced, 3) << "the game synced too few saves to judge by";

    auto load = [&](const std::string& path) {
        eng::UserDefault opened(path);
        Contents c;
        // A value no image is expected to hold, so getting it back means the key is missing. The
        // literal is in two parts because "a" and "b" are hex digits and would be read as part of
        // \x01.
        const std::string absent = "\x01" "absent";
        for (const std::string& key : keys)
            if (std::string v = opened.getStringForKey(key, absent); v != absent)
                c.strings[key] = v;
        // A stored bool answers the same whatever the default; a missing one returns the default,
        // so the two answers differ.
        for (const std::string& key : boolKeys)
            if (opened.getBoolForKey(key, false) == opened.getBoolForKey(key, true))
                c.bools[key] = opened.getBoolForKey(key, false);
        return c;
    };

    const auto start = std::chrono::steady_clock::now();
    Disk replay;
    std::size_t states = 0;
    // The number joins the required image and the boot: image 3 gives 7 for a new boot and 6 for
    // the same one. Equal files are checked again once a newer image is required of them.
    std::set<std::pair<std::size_t, int>> seen;  // states already checked, by their bytes
    int failures = 0;
    // Runs to ops.size() inclusive, so the untouched disk and the finished run are both checked.
    // The limit is tested between operations, so all states of the one in progress are still
    // reported.
    for (std::size_t k = 0; k <= ops.size() && failures < 5; ++k) {
        if (k > 0) replay.apply(ops[k - 1], root.string());
        for (const DataKept data : kDataKept)
            for (const EntriesKept entries : kEntriesKept) {
                const auto files = replay.afterPowerCut(data, entries);
                // The map is sorted, so equal sets of files are hashed in the same order and give
                // the same value.
                std::size_t hash = 0;
                for (const auto& [name, bytes] : files)
                    hash = hash * 1000003 ^ std::hash<std::string>{}(name)*31 ^
                           std::hash<std::string>{}(bytes);
                for (const bool newBoot : {true, false}) {
                    if (!seen.insert({hash, syncedBefore[k] * 2 + newBoot}).second) continue;
                    ++states;
                    const fs::path state = work_ / "state";
                    // The store may have written to the folder while loading the state before, so
                    // each state starts from an empty one.
                    fs::remove_all(state);
                    fs::create_directories(state);
                    for (const auto& [name, bytes] : files) {
                        if (name.back() == '/')
                            fs::create_directories(state / name);
                        else
                            std::ofstream(state / name, std::ios::binary) << bytes;
                    }
                    // Has to come before the load, which is to see this boot.
                    eng::SaveJournal::pretendBoot(newBoot ? "a later boot" : "");
                    // The folder's own name may be among what was lost; if it survived, this
                    // changes nothing.
                    fs::create_directories(state.string() + storeFolder);
                    const std::string path = state.string() + store;
                    const Contents loaded = load(path);
                    // Whatever start-up wrote back is what the next start reads.
                    const Contents again = load(path);
                    const auto at = std::find(images.begin(), images.end(), loaded);
                    const int found =
                        at == images.end() ? -1 : static_cast<int>(at - images.begin());
                    const int need = syncedBefore[k];
                    // Loading nothing is accepted only while no image had been synced yet.
                    const bool whole =
                        found >= 0 || (need < 0 && loaded.strings.empty() && loaded.bools.empty());
                    // With image 4 synced, loading 4 or 5 passes and 3 fails. The second start
                    // must agree with the first, or the recovery itself would have changed the
                    // progress.
                    if (whole && found >= need && again == loaded) continue;
                    ++failures;
                    ADD_FAILURE() << "power cut after operation " << k << " of " << ops.size()
                                  << (newBoot ? ", new boot" : ", same boot") << ", data kept "
                                  << static_cast<int>(data) << ", entries kept "
                                  << static_cast<int>(entries) << ": loaded "
                                  << (found >= 0 ? "image " + std::to_string(found)
                                                 : std::string(whole ? "nothing"
                                                                     : "no image the game wrote"))
                                  << ", the game had synced image " << need
                                  << (again == loaded ? "" : "; the next start reads another");
                }
            }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("power cut: %zu operations, %zu images, %zu states checked in %.1f s\n", ops.size(),
                images.size(), states, seconds);
}

}  // namespace
