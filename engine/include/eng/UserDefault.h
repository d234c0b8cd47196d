#pragma once

#include <map>
#include <string>

namespace eng {

// The persistent key-value store: string and boolean entries kept in memory and written to
// one file by flush(). flush() replaces the file atomically (temporary file, fsync, rename,
// fsync of the directory) and keeps the previous good file as "<file>.bak". Loading a
// damaged or truncated file never fails: the file is moved aside as "<file>.damaged", the
// backup is used when it loads, and the event is logged.
class UserDefault {
public:
    // The store of the writable path (FileUtils), file "UserDefault.xml"; opened on first use.
    static UserDefault& instance();
    // Forget the process-wide store (tests, or a shell that changes the save directory).
    static void resetInstance();

    explicit UserDefault(std::string filePath);

    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
    void setStringForKey(const std::string& key, const std::string& value);
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    void setBoolForKey(const std::string& key, bool value);
    bool flush();  // false (and a log line) when the file could not be written

    const std::string& getFilePath() const { return path_; }
    // Parses store bytes; false on anything malformed. Exposed for tests and fuzzing.
    static bool parse(const std::string& bytes, std::map<std::string, std::string>& strings,
                      std::map<std::string, bool>& bools);
    static std::string serialize(const std::map<std::string, std::string>& strings,
                                 const std::map<std::string, bool>& bools);

private:
    void load();
    std::string path_;
    std::map<std::string, std::string> strings_;
    std::map<std::string, bool> bools_;
};

}  // namespace eng
