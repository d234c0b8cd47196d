#pragma once

#include <array>
#include <memory>
#include <string>

#include "Resource/CSVParse.h"

enum CsvData : int {
    CSV_ACTOR = 0,
    CSV_ANIMATION = 1,
    CSV_PLAYER = 2,
    CSV_SCENE = 3,
    CSV_ALICE_CAVE = 4,
    CSV_ALICE_FOREST = 5,
    CSV_ALICE_GARDEN = 6,
    CSV_ALICE_PALACE = 7,
};

inline constexpr int kCsvSlotCount = 17;

// The game's data tables, one per id, loaded once at start-up.
class ResourceManager {
public:
    static ResourceManager* instance();

    void loadData();
    bool loadCsvData(int id, const std::string& file);
    CSVParse* getCsvData(int id) const;  // null for an empty slot or an id outside 0..16
    // Empties every slot (tests).
    void clear();
    // Changes whenever a table is loaded or the slots are emptied: readers that keep what they
    // derived from a table know when to derive it again.
    unsigned generation() const { return generation_; }

private:
    std::array<std::unique_ptr<CSVParse>, kCsvSlotCount> slots_;
    unsigned generation_ = 0;
};
