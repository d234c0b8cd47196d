#include "SaveTool.h"

#include <cstdio>

#include "Progress/RoleData.h"
#include "eng/AutoreleasePool.h"
#include "eng/UserDefault.h"

void applySaveKeys(const std::vector<std::pair<int, std::string>>& sets) {
    if (sets.empty()) return;
    RoleData* store = RoleData::create();
    store->retain();
    for (const auto& [key, value] : sets) store->saveDataByKeyValue(key, value);
    store->release();
    eng::AutoreleasePool::instance().drain();
}

void dumpSaveKeys() {
    eng::UserDefault& store = eng::UserDefault::instance();
    for (int key = 0; key < kSaveKeyCount; ++key) {
        const std::string name = RoleData::entryName(key);
        const std::string stored = store.getStringForKey(name, "");
        const std::string decoded = RoleData::kavoParseData(stored);
        std::printf("%-7s %-16s %d\n", name.c_str(), stored.empty() ? "-" : stored.c_str(),
                    RoleData::atoiClamped(decoded));
    }
}
