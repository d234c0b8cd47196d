/*
 * Checks a parsed table against a fixed description of its heading, row count, cell kinds and
 * required values, and words the result as one line for the log. tableShapeFor picks the
 * description by table id; describeDamage walks the rows and asks whatIsWrong about each filled
 * cell. Only the first problem is kept in words, so the order of the checks decides which one is
 * named. The table itself is never changed.
 */
#include "Resource/TableShape.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "Resource/CSVParse.h"
#include "Resource/ResourceManager.h"

namespace {

// Columns count from 0 here, as in CSVParse, while the messages add 1: column 3 is reported as
// column 4.
const TableShape kActor{
    "type",
    36,
    true,
    {{1, CellKind::Text, true}, {2, CellKind::Text, true}, {3, CellKind::Rect, false}}};
// Columns 1 and 100 are the ones that the animation and sprite sheet managers load from. The file
// columns may be empty, but a filled cell must have the right ending.
const TableShape kAnimation{"type",
                            36,
                            false,
                            {{0, CellKind::Text, true},
                             {1, CellKind::File, false, ".xml"},
                             {2, CellKind::File, false, ".png"},
                             {100, CellKind::File, false, ".plist"}}};
const TableShape kPlayer{"type",
                         1,
                         true,
                         {{1, CellKind::Text, true},
                          {2, CellKind::Number, true},
                          {3, CellKind::Number, true},
                          {4, CellKind::Number, true},
                          {5, CellKind::Number, true},
                          {6, CellKind::Number, true},
                          {7, CellKind::Number, true}}};
// The last two entries ask that each of 1, 2, 3 and 4 stands in column 1 of some row.
const TableShape kScene{"used",
                        1,
                        false,
                        {{0, CellKind::Integer, true},
                         {1, CellKind::Integer, true},
                         {2, CellKind::File, true, ".plist"},
                         {3, CellKind::Text, false}},
                        1,
                        {1, 2, 3, 4}};
const TableShape kTerrain{
    "id",
    1,
    true,
    {{1, CellKind::File, true, ".png"}, {2, CellKind::Integer, true}, {3, CellKind::Integer, true}},
    2,
    {1, 4, 5, 6}};  // the back picture and the three ground cells

// errno is cleared first because strtol sets it on overflow but does not reset it on success. "12"
// passes; "12a" fails because reading stops at the a, and an empty text fails because nothing is
// read.
bool wholeNumber(const char* text, long& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && errno == 0;
}

// Bytes from 0x80 up pass, so UTF-8 text counts as printable. The unsigned type matters: as
// negative values those bytes would fall below 0x20.
bool printable(const std::string& text) {
    for (unsigned char ch : text)
        if (ch < 0x20 || ch == 0x7f) return false;
    return true;
}

// The cell is split once more at its commas: "0,0,32,48" passes, while three or five numbers fail.
// x and y may be negative.
bool rectangle(const CSVParse& table, int row, int column) {
    std::vector<std::string> numbers;
    table.getData(row, column, numbers);
    if (numbers.size() != 4) return false;
    double v[4];
    for (int i = 0; i < 4; ++i)
        if (!parseFiniteNumber(numbers[i], v[i])) return false;
    return v[2] >= 0.0 && v[3] >= 0.0;
}

const char* whatIsWrong(const CSVParse& table, int row, const ColumnShape& column) {
    const std::string cell = table.getData(row, column.column);
    long whole = 0;
    double number = 0.0;
    switch (column.kind) {
        case CellKind::Text:
            return printable(cell) ? nullptr : "is not text";
        case CellKind::Integer:
            return wholeNumber(cell.c_str(), whole) ? nullptr : "is not a whole number";
        case CellKind::Number:
            return parseFiniteNumber(cell, number) ? nullptr : "is not a finite number";
        case CellKind::Rect:
            return rectangle(table, row, column.column) ? nullptr : "is not a rectangle";
        case CellKind::File: {
            const std::string suffix = column.suffix;
            // A bare ".png" fails, since the name must be longer than its ending. The size test
            // also has to come before compare, as it keeps the subtraction from wrapping round.
            const bool named =
                printable(cell) && cell.size() > suffix.size() &&
                cell.compare(cell.size() - suffix.size(), suffix.size(), suffix) == 0;
            return named ? nullptr : "is not a file name of the right kind";
        }
    }
    return nullptr;
}

// A cell quoted for the log: short, and with anything unprintable shown as '?'.
std::string quoted(const std::string& cell) {
    constexpr std::size_t kShown = 24;
    std::string out = "\"";
    for (std::size_t i = 0; i < cell.size() && i < kShown; ++i) {
        const unsigned char ch = static_cast<unsigned char>(cell[i]);
        // Bytes from 0x80 up become '?' here, so the cut after 24 bytes cannot leave half a UTF-8
        // character in the log.
        out += ch < 0x20 || ch >= 0x7f ? '?' : cell[i];
    }
    if (cell.size() > kShown) out += "...";
    return out + "\"";
}

struct Findings {
    std::string first;
    int count = 0;
    void add(const std::string& problem) {
        if (count++ == 0) first = problem;
    }
};

}  // namespace

// strtod also accepts "inf" and "nan" and gives infinity for a number too large, such as 1e999;
// the last test refuses all of these. `value` is written even when the result is false.
bool parseFiniteNumber(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end != text.c_str() && *end == '\0' && std::isfinite(value);
}

const TableShape* tableShapeFor(int id) {
    switch (id) {
        case CSV_ACTOR:
            return &kActor;
        case CSV_ANIMATION:
            return &kAnimation;
        case CSV_PLAYER:
            return &kPlayer;
        case CSV_SCENE:
            return &kScene;
        case CSV_ALICE_CAVE:
        case CSV_ALICE_FOREST:
        case CSV_ALICE_GARDEN:
        case CSV_ALICE_PALACE:
            return &kTerrain;
        default:
            return nullptr;
    }
}

std::string describeDamage(const CSVParse& table, const TableShape& shape) {
    Findings found;
    if (table.getRows() == 0) return "it has no lines";
    if (std::string(table.getData(0, 0)) != shape.heading)
        found.add("its first line is not the heading (" + quoted(table.getData(0, 0)) + ")");
    // The heading is not counted: 37 lines make 36 data rows. Rows beyond the expected number are
    // no problem in themselves, but their cells are checked too.
    const int rows = table.getRows() - 1;
    if (rows < shape.rows)
        found.add("it has " + std::to_string(rows) + " of " + std::to_string(shape.rows) + " rows");
    for (int row = 1; row <= rows; ++row) {
        const std::string at = "row " + std::to_string(row);
        long key = 0;
        // A lost line shifts the rows after it: without row 5, the line numbered 6 is reported as
        // row 5. Skipping the cells of such a row keeps it to one finding.
        if (shape.keyedByRow && (!wholeNumber(table.getData(row, 0), key) || key != row)) {
            found.add(at + " is numbered " + quoted(table.getData(row, 0)));
            continue;
        }
        for (const ColumnShape& column : shape.columns) {
            if (*table.getData(row, column.column) == '\0') {
                if (column.required)
                    found.add(at + " has nothing in column " + std::to_string(column.column + 1));
                continue;
            }
            if (const char* problem = whatIsWrong(table, row, column))
                found.add(at + ", column " + std::to_string(column.column + 1) + " (" +
                          quoted(table.getData(row, column.column)) + ") " + problem);
        }
    }
    // Comes last, so a missing value is named only when the heading, row count and cells gave no
    // problem; otherwise it just adds to the count.
    for (long value : shape.listed)
        if (table.findColsIntData(shape.listColumn, static_cast<int>(value)) < 0)
            found.add("no row holds " + std::to_string(value) + " in column " +
                      std::to_string(shape.listColumn + 1));
    // No problem gives the empty `first`. Two problems give the first and "1 more problem", three
    // give "2 more problems".
    if (found.count <= 1) return found.first;
    return found.first + "; " + std::to_string(found.count - 1) + " more problem" +
           (found.count > 2 ? "s" : "");
}
