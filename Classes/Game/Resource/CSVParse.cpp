/*
 * Reads a separated-value file into rows of string cells and answers lookups by scanning those
 * rows from the top. openFile finds the file and hands its bytes to parseText, which cuts them
 * into lines; split then picks the quoted or the plain reader for each field. The typed getters
 * and the finders all go through getData(row, col), so a cell outside the table behaves like an
 * empty one. Row 0 is the first line of the file, heading or not, and the finders search it too.
 */
#include "Resource/CSVParse.h"

#include <cstdlib>

#include "Progress/RoleData.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"

CSVParse::CSVParse(std::string separators) : separators_(std::move(separators)) {}

bool CSVParse::openFile(const std::string& name) {
    // The name's stem (cut at its last full stop, wherever it is) always gets ".csv".
    const std::size_t dot = name.rfind('.');
    const std::string file = (dot == std::string::npos ? name : name.substr(0, dot)) + ".csv";
    rows_.clear();
    const eng::FileUtils& files = eng::FileUtils::instance();
    const std::string path = files.fullPathForFilename(file);
    // Asked first, so that a missing table is reported once, as a table.
    std::optional<std::string> bytes =
        path.empty() || !files.isFileExist(path) ? std::nullopt : files.getStringFromFile(path);
    if (!bytes) {
        eng::log("table %s could not be read; it is empty", file.c_str());
        return true;
    }
    parseText(*bytes);
    if (rows_.empty()) eng::log("table %s is empty", file.c_str());
    return true;
}

void CSVParse::parseText(const std::string& bytes) {
    rows_.clear();
    std::size_t start = 0;
    // Lines are cut before quotes are looked at, so a quoted field cannot hold a line break. An
    // empty line still makes a row, with no fields, which keeps row numbers in step with line
    // numbers; a final newline adds no row.
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        const bool last = end == std::string::npos;
        if (last) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        // The last carriage return and everything after it go (CR LF line ends).
        const std::size_t cr = line.rfind('\r');
        if (cr != std::string::npos) line.erase(cr);
        std::vector<std::string> fields;
        split(fields, line);
        rows_.push_back(std::move(fields));
        start = end + 1;
    }
}

int CSVParse::getRows() const {
    return static_cast<int>(rows_.size());
}

// The pointer leads into the stored cell, so it is good only until the table is parsed again or
// destroyed.
const char* CSVParse::getData(int row, int col) const {
    if (row < 0 || col < 0 || row >= getRows()) return "";
    const std::vector<std::string>& fields = rows_[static_cast<std::size_t>(row)];
    if (static_cast<std::size_t>(col) >= fields.size()) return "";
    return fields[static_cast<std::size_t>(col)].c_str();
}

// Splits one cell again with the same separators: a cell quoted in the file as "1,2,3,4" gives
// four fields. They are added after whatever the vector already holds, and an empty cell adds
// none.
void CSVParse::getData(int row, int col, std::vector<std::string>& fields) const {
    split(fields, getData(row, col));
}

int CSVParse::getIntData(int row, int col) const {
    const char* text = getData(row, col);
    if (*text == '\0') return -1;
    return RoleData::atoiClamped(text);
}

float CSVParse::getFloatData(int row, int col) const {
    const char* text = getData(row, col);
    if (*text == '\0') return -1.f;
    return static_cast<float>(std::strtod(text, nullptr));
}

int CSVParse::findColsData(int col, const std::string& value) const {
    for (int row = 0; row < getRows(); ++row)
        if (value == getData(row, col)) return row;
    return -1;
}

// Looking for -1 also finds a row whose cell is empty or absent, because getIntData gives -1 for
// those.
int CSVParse::findColsIntData(int col, int value) const {
    for (int row = 0; row < getRows(); ++row)
        if (getIntData(row, col) == value) return row;
    return -1;
}

int CSVParse::findMatchColsData(int colA, const std::string& a, int colB,
                                const std::string& b) const {
    for (int row = 0; row < getRows(); ++row)
        if (a == getData(row, colA) && b == getData(row, colB)) return row;
    return -1;
}

int CSVParse::findMatchColsIntData(int colA, int a, int colB, int b) const {
    for (int row = 0; row < getRows(); ++row)
        if (getIntData(row, colA) == a && getIntData(row, colB) == b) return row;
    return -1;
}

std::vector<int> CSVParse::findAllColsData(int col, const std::string& value) const {
    std::vector<int> rows;
    for (int row = 0; row < getRows(); ++row)
        if (value == getData(row, col)) rows.push_back(row);
    return rows;
}

std::vector<int> CSVParse::findAllColsIntData(int col, int value) const {
    std::vector<int> rows;
    for (int row = 0; row < getRows(); ++row)
        if (getIntData(row, col) == value) rows.push_back(row);
    return rows;
}

// A separator at the very end still opens one last empty field: with a comma, "a,,b" gives a,
// nothing, b, and "a," gives a and nothing. In that last step i equals the line's length, which
// both the test for a quote and readPlain allow for.
void CSVParse::split(std::vector<std::string>& fields, const std::string& line) const {
    if (line.empty()) return;
    std::size_t i = 0;
    while (true) {
        std::string field;
        const std::size_t j = (i < line.size() && line[i] == '"') ? readQuoted(line, field, i + 1)
                                                                  : readPlain(line, field, i);
        fields.push_back(std::move(field));
        if (j >= line.size()) break;
        i = j + 1;
    }
}

std::size_t CSVParse::readPlain(const std::string& line, std::string& field, std::size_t i) const {
    // Any one character of separators_ ends the field. Its position is returned, and split steps
    // over it.
    std::size_t j = line.find_first_of(separators_, i);
    if (j == std::string::npos) j = line.size();
    field = line.substr(i, j - i);
    return j;
}

// Starts just after the opening quote. For "a""b"c,d it takes a, turns the doubled quote into one,
// takes b, sees the closing quote and adds the c, giving a"bc and the position of the comma.
std::size_t CSVParse::readQuoted(const std::string& line, std::string& field, std::size_t i) const {
    field.clear();
    std::size_t j = i;
    while (j < line.size()) {
        if (line[j] == '"' && (j + 1 >= line.size() || line[j + 1] != '"')) {
            // The quoted part is over; the rest up to the separator is kept as it is.
            ++j;
            std::size_t k = line.find_first_of(separators_, j);
            if (k == std::string::npos) k = line.size();
            field.append(line, j, k - j);
            return k;
        }
        if (line[j] == '"') {  // a doubled quote stands for one
            field += '"';
            j += 2;
            continue;
        }
        field += line[j++];
    }
    // With no closing quote, the field has taken the rest of the line.
    return j;
}
