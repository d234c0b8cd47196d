/*
 * Keeps parsed tables in fixed slots and hands them out by id. loadData empties the slots, fills
 * eight of them and then loads the animation files, a step that reads the animation table back
 * through this same object. The slots own the tables, so a pointer from getCsvData does not
 * outlive clear.
 */
#include "Resource/ResourceManager.h"

#include "Resource/AnimationResourceManager.h"
#include "Resource/TableShape.h"
#include "eng/Log.h"

ResourceManager* ResourceManager::instance() {
    static ResourceManager registry;
    return &registry;
}

void ResourceManager::loadData() {
    clear();
    // The player table comes last; the animation groups need the animation table.
    loadCsvData(CSV_ACTOR, "Data/actor.csv");
    loadCsvData(CSV_ANIMATION, "Data/animation.csv");
    loadCsvData(CSV_SCENE, "Data/scene.csv");
    loadCsvData(CSV_ALICE_CAVE, "Data/alice_cave.csv");
    loadCsvData(CSV_ALICE_FOREST, "Data/alice_forest.csv");
    loadCsvData(CSV_ALICE_GARDEN, "Data/alice_garden.csv");
    loadCsvData(CSV_ALICE_PALACE, "Data/alice_palace.csv");
    loadCsvData(CSV_PLAYER, "Data/player.csv");
    // Groups 0 to 9 cover table rows 1 to 100; row 0 is the heading.
    for (int group = 0; group < 10; ++group)
        AnimationResourceManager::instance()->loadAnimations(group);
}

bool ResourceManager::loadCsvData(int id, const std::string& file) {
    // A filled slot refuses a second load, so a table can be replaced only after clear.
    if (id < 0 || id >= kCsvSlotCount || slots_[static_cast<std::size_t>(id)]) return false;
    auto table = std::make_unique<CSVParse>(",");
    const bool opened = table->openFile(file);
    // A table that could not be read or holds nothing has said so already.
    const TableShape* shape = tableShapeFor(id);
    if (shape && table->getRows() > 0) {
        const std::string damage = describeDamage(*table, *shape);
        if (!damage.empty()) eng::log("table %s is damaged: %s", file.c_str(), damage.c_str());
    }
    // Stored even when empty or damaged: readers then get blank cells, not a null table.
    slots_[static_cast<std::size_t>(id)] = std::move(table);
    ++generation_;
    return opened;
}

CSVParse* ResourceManager::getCsvData(int id) const {
    if (id < 0 || id >= kCsvSlotCount) return nullptr;
    return slots_[static_cast<std::size_t>(id)].get();
}

void ResourceManager::clear() {
    for (auto& slot : slots_) slot.reset();
    ++generation_;
}
