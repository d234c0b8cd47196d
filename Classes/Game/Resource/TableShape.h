#pragma once

#include <string>
#include <vector>

class CSVParse;

// What the game reads from one of its tables, so that a damaged table (emptied, cut short,
// overwritten with something else) says so once, when it is loaded. The readers still fall
// back to neutral values cell by cell.
enum class CellKind {
    Text,     // printable characters
    Integer,  // a whole decimal number
    Number,   // a finite decimal number
    Rect,     // four finite numbers x, y, width, height; width and height not negative
    File,     // a file name with the column's suffix
};

struct ColumnShape {
    int column;
    CellKind kind;
    bool required;            // an empty cell is damage, not "none"
    const char* suffix = "";  // File: the name's ending
};

struct TableShape {
    const char* heading;  // the first cell of the heading line
    int rows;             // data rows the game reads below the heading
    bool keyedByRow;      // column 0 holds each row's own number (the game finds rows by it)
    std::vector<ColumnShape> columns;
    // Values that some row must hold in column `listColumn` (the terrain's kinds of pieces,
    // the scenes); a table cut short loses them.
    int listColumn = 0;
    std::vector<long> listed = {};
};

// The shape of table `id` (a CsvData), or null for an id with no known shape.
const TableShape* tableShapeFor(int id);

// What is wrong with `table`, in one line: the first problem found and how many more there are.
// Empty when the table has the shape.
std::string describeDamage(const CSVParse& table, const TableShape& shape);

// `text` as a whole finite decimal number (nothing before or after it).
bool parseFiniteNumber(const std::string& text, double& value);
