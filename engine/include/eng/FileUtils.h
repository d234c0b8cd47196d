#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace eng {

// Asset access under one root, plus the writable (save) directory. Asset names are relative
// ("Data/actor.csv"); a full path is accepted only when it lies inside the root. A name that
// is empty, absolute outside the root, climbs out with "..", or leads outside through a
// symbolic link is refused: it resolves to "" and reads as a missing file (with a log line).
// With a language folder set, a name is looked for there first: "ui_main/play.png" resolves to
// "<root>/lang/en/ui_main/play.png" when that file exists, else to "<root>/ui_main/play.png".
// Used from the game's thread only.
class FileUtils {
public:
    static FileUtils& instance();

    void setAssetRoot(const std::string& dir);
    const std::string& getAssetRoot() const { return root_; }
    void setWritablePath(const std::string& dir);
    const std::string& getWritablePath() const { return writable_; }  // ends with '/'
    // A folder of the root searched before the root itself ("lang/en/"); "" for none.
    void setLanguageFolder(const std::string& folder);
    const std::string& getLanguageFolder() const { return language_; }

    // Full path of an asset name (or of a full path inside the root), "" when refused.
    // The file need not exist.
    std::string fullPathForFilename(const std::string& name) const;
    // `name` relative to the directory of `relativeToFile` (a full path inside the root).
    std::string fullPathFromRelativeFile(const std::string& name,
                                         const std::string& relativeToFile) const;
    bool isFileExist(const std::string& nameOrFullPath) const;
    // Whole-file read; nullopt when refused, missing or unreadable.
    std::optional<std::vector<std::uint8_t>> getFileData(const std::string& nameOrFullPath) const;
    std::optional<std::string> getStringFromFile(const std::string& nameOrFullPath) const;

private:
    struct Resolved {
        std::string path;  // "" when refused
        bool regularFile = false;
    };
    // The real full path of `name` if it lies strictly below the root, else "".
    Resolved confined(const std::string& name) const;
    // `path` (absolute) with every symbolic link followed and "." and ".." taken as the system
    // takes them; parts that do not exist are kept as written. "" when links loop.
    Resolved realPath(const std::string& path) const;
    // The full path `name` leads to, the language's twin first; "" when refused.
    std::string lookUp(const std::string& name) const;
    void forgetLookups();

    std::string root_;      // canonical, ends with '/'
    std::string language_;  // relative to the root, ends with '/'; "" for none
    std::string writable_;  // ends with '/'
    // Lookups are remembered until the root or the language changes: the pack does not change
    // under a running game, and each name costs its system calls only once.
    mutable std::unordered_map<std::string, std::string> fullPaths_;  // name -> full path or ""
    mutable std::unordered_set<std::string> realFolders_;     // folders seen not to be links
    mutable std::unordered_set<std::string> missingFolders_;  // folders seen not to exist
};

}  // namespace eng
