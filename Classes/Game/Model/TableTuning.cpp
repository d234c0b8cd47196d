/*
 * Turns the player and actor tables into a checked rabbit tuning and one optional collision
 * rectangle per actor row. Both public functions go through derived(), which parses on the first
 * call and again when the resource manager's generation differs from the remembered one.
 * Rectangles are read first because the rabbit's own is then copied into the tuning. Values that
 * fail their check are gathered into one log line per table instead of stopping the load, and the
 * rabbit falls back to built-in numbers.
 */
#include "Model/TableTuning.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "Model/ActorKinds.h"
#include "Resource/ResourceManager.h"
#include "Resource/TableShape.h"
#include "eng/Log.h"

namespace {

constexpr int kCollideRectColumn = 3;

// Sizes no table of this game comes near: a hundred screens a second, a rectangle four
// screens wide.
constexpr double kMaxSpeed = 100000.0;     // pixels per second
constexpr double kMaxGravity = 1000000.0;  // pixels per second squared
constexpr double kMaxBoxExtent = 4096.0;   // pixels, any coordinate or side

// One check per row: the cell in `column` must be above 0 and at most `limit`. The member pointer
// lets a single loop fill different tuning fields.
struct SpeedColumn {
    int column;
    const char* name;
    float rabbit::Tuning::*field;
    float shipped;  // what the game's own table holds
    double limit;
};

constexpr SpeedColumn kSpeedColumns[] = {
    {2, "base speed x", &rabbit::Tuning::baseSpeedX, 400.f, kMaxSpeed},
    {4, "max speed x", &rabbit::Tuning::maxSpeedX, 800.f, kMaxSpeed},
    {5, "jump speed", &rabbit::Tuning::jump, 850.f, kMaxSpeed},
    {6, "double jump speed", &rabbit::Tuning::doubleJump, 750.f, kMaxSpeed},
    {7, "gravity", &rabbit::Tuning::gravity, 2600.f, kMaxGravity},
};

constexpr rabbit::Box kShippedRabbitBox{-22.f, -46.f, 44.f, 80.f};

void note(std::string& notes, const std::string& what) {
    notes += (notes.empty() ? "" : "; ") + what;
}

std::string quoted(const char* cell) {
    return std::string("\"") + cell + "\"";
}

rabbit::Tuning readSpeeds(CSVParse* table) {
    rabbit::Tuning tuning;
    std::string notes;
    for (const SpeedColumn& c : kSpeedColumns) {
        const char* cell = table ? table->getData(ACTOR_PLAYER, c.column) : "";
        double value = 0.0;
        if (parseFiniteNumber(cell, value) && value > 0.0 && value <= c.limit) {
            tuning.*c.field = static_cast<float>(value);
            continue;
        }
        tuning.*c.field = c.shipped;
        note(notes, std::string(c.name) + " " + (*cell ? quoted(cell) : "missing") + ", using " +
                        std::to_string(static_cast<int>(c.shipped)));
    }
    // Checked after the loop, since either speed may have been replaced there: a base of 900 with
    // an unusable maximum gets 800, which is then raised to 900.
    if (tuning.maxSpeedX < tuning.baseSpeedX) {
        note(notes, "max speed x below base speed x, using the base speed for both");
        tuning.maxSpeedX = tuning.baseSpeedX;
    }
    tuning.maxSpeedY = std::max(tuning.jump, tuning.doubleJump);
    if (!notes.empty()) eng::log("player table: %s", notes.c_str());
    return tuning;
}

// An empty cell and a malformed one both give no rectangle; `bad` tells them apart, so that only
// the second is logged. A usable cell holds exactly four numbers, none beyond 4096 in magnitude; a
// side of zero is accepted.
std::optional<rabbit::Box> parseBox(const CSVParse& table, int row, bool& bad) {
    bad = false;
    if (*table.getData(row, kCollideRectColumn) == '\0') return std::nullopt;
    std::vector<std::string> numbers;
    table.getData(row, kCollideRectColumn, numbers);
    double v[4] = {};
    bad = numbers.size() != 4;
    // A wrong count skips the loop and the first bad number ends it, so numbers[i] stays within
    // the vector.
    for (std::size_t i = 0; !bad && i < 4; ++i)
        bad = !parseFiniteNumber(numbers[i], v[i]) || std::fabs(v[i]) > kMaxBoxExtent;
    bad = bad || v[2] < 0.0 || v[3] < 0.0;
    if (bad) return std::nullopt;
    return rabbit::Box{static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
                       static_cast<float>(v[3])};
}

std::vector<std::optional<rabbit::Box>> readBoxes(const CSVParse* table) {
    // Sized to reach the rabbit's row even when the table is null or short, because that entry is
    // filled below in any case.
    std::vector<std::optional<rabbit::Box>> boxes(
        static_cast<std::size_t>(std::max(table ? table->getRows() : 0, ACTOR_PLAYER + 1)));
    std::string badRows;
    for (int row = 1; table && row < table->getRows(); ++row) {
        bool bad = false;
        boxes[static_cast<std::size_t>(row)] = parseBox(*table, row, bad);
        if (bad) badRows += (badRows.empty() ? "" : ", ") + std::to_string(row);
    }
    std::optional<rabbit::Box>& rabbitBox = boxes[ACTOR_PLAYER];
    if (!badRows.empty())
        eng::log("actor table: the collision rectangles of rows %s cannot be used; %s",
                 badRows.c_str(),
                 rabbitBox ? "those actors get none" : "the rabbit gets its own, the rest none");
    else if (!rabbitBox)
        eng::log("actor table: the rabbit has no collision rectangle; it gets its own");
    // This makes the dereference in derived() valid. It comes after the log, which needs to know
    // whether the table itself gave a rectangle.
    if (!rabbitBox) rabbitBox = kShippedRabbitBox;
    return boxes;
}

// What was read from the tables, and from which load of them.
struct Derived {
    bool read = false;
    unsigned generation = 0;
    rabbit::Tuning tuning;
    std::vector<std::optional<rabbit::Box>> boxes;
};

// The reference is to the one static copy, so a call that finds a new generation also changes what
// earlier callers still refer to.
const Derived& derived() {
    static Derived d;
    ResourceManager* tables = ResourceManager::instance();
    if (d.read && d.generation == tables->generation()) return d;
    d.read = true;
    d.generation = tables->generation();
    d.boxes = readBoxes(tables->getCsvData(CSV_ACTOR));
    d.tuning = readSpeeds(tables->getCsvData(CSV_PLAYER));
    d.tuning.shape = *d.boxes[ACTOR_PLAYER];
    return d;
}

}  // namespace

namespace tables {

const rabbit::Tuning& playerTuning() {
    return derived().tuning;
}

bool collisionBox(int type, rabbit::Box& box) {
    const std::vector<std::optional<rabbit::Box>>& boxes = derived().boxes;
    if (type < 0 || static_cast<std::size_t>(type) >= boxes.size() ||
        !boxes[static_cast<std::size_t>(type)])
        return false;
    box = *boxes[static_cast<std::size_t>(type)];
    return true;
}

}  // namespace tables
