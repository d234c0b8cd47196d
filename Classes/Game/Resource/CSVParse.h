#pragma once

#include <string>
#include <vector>

// A comma-separated table read whole into memory: one row per line, quoted fields with
// doubled quotes, cells kept exactly as parsed.
class CSVParse {
public:
    explicit CSVParse(std::string separators);

    bool openFile(const std::string& name);  // always true; an unreadable file gives no rows
    // Parses bytes as a file's content (tests, fuzzing).
    void parseText(const std::string& bytes);

    int getRows() const;
    const char* getData(int row, int col) const;  // "" outside the table
    void getData(int row, int col, std::vector<std::string>& fields) const;
    int getIntData(int row, int col) const;      // -1 for an empty cell
    float getFloatData(int row, int col) const;  // -1.0 for an empty cell

    int findColsData(int col, const std::string& value) const;
    int findColsIntData(int col, int value) const;
    int findMatchColsData(int colA, const std::string& a, int colB, const std::string& b) const;
    int findMatchColsIntData(int colA, int a, int colB, int b) const;
    std::vector<int> findAllColsData(int col, const std::string& value) const;
    std::vector<int> findAllColsIntData(int col, int value) const;

    void split(std::vector<std::string>& fields, const std::string& line) const;
    std::size_t readQuoted(const std::string& line, std::string& field, std::size_t i) const;
    std::size_t readPlain(const std::string& line, std::string& field, std::size_t i) const;

private:
    std::string separators_;
    std::vector<std::vector<std::string>> rows_;
};
