#pragma once

#include <string>

// Loads and releases the files that one column of the animation table names: rows are read
// ten to a group, and a row with an empty cell names nothing.
class TableFiles {
public:
    using FileAction = void (*)(const std::string& file);

    void loadResource(const std::string& file) { load_(file); }
    void releaseResource(const std::string& file) { release_(file); }
    void loadAnimations(int group);  // rows 10·group + 1 to 10·group + 10
    void parseAnimations(int first, int end);
    void parseAnimation(int row);
    void removeAnimation(int row);

protected:
    TableFiles(int column, FileAction load, FileAction release)
        : column_(column), load_(load), release_(release) {}

private:
    std::string pathOf(int row) const;

    int column_;
    FileAction load_;
    FileAction release_;
};
