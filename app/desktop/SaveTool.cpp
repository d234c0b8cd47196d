/*
 * Changes and prints the numbered save entries for command line options. Writes go through
 * RoleData after a check against the key's described range. The dump reads the raw text from
 * UserDefault and decodes it separately, so the stored and the decoded form appear side by side.
 */
#include "SaveTool.h"

#include <cstdio>
#include <string>

#include "Progress/RoleData.h"
#include "Progress/SaveKeyInfo.h"
#include "eng/AutoreleasePool.h"
#include "eng/UserDefault.h"

static_assert(kSaveKeyInfoCount == kSaveKeyCount, "every save key has its meaning");

int applySaveKeys(const std::vector<std::pair<int, int>>& sets, bool force) {
    // With nothing to set, no store object is created at all.
    if (sets.empty()) return 0;
    RoleData* store = RoleData::create();
    store->retain();
    int refused = 0;
    for (const auto& [key, value] : sets) {
        // Only a key with a description can be refused; one without is passed on unchecked.
        const SaveKeyInfo* info = saveKeyInfo(key);
        if (info && !info->accepts(value)) {
            std::fprintf(
                stderr, "rabbitrun: warning: --set %d=%d: key %d (%s) takes %s; %s\n", key, value,
                key, info->meaning, info->valuesText().c_str(),
                force ? "stored anyway (--force)" : "not stored (add --force to store it anyway)");
            if (!force) {
                ++refused;
                continue;
            }
        }
        // Pairs are written in the given order, so for a repeated key the later value is written
        // last.
        store->saveDataByKeyValue(key, std::to_string(value));
    }
    store->release();
    eng::AutoreleasePool::instance().drain();
    return refused;
}

void dumpSaveKeys() {
    eng::UserDefault& store = eng::UserDefault::instance();
    for (int key = 0; key < kSaveKeyCount; ++key) {
        const std::string name = RoleData::entryName(key);
        // The empty default makes a missing entry and an empty one look alike: both print as "-".
        const std::string stored = store.getStringForKey(name, "");
        const std::string decoded = RoleData::kavoParseData(stored);
        const SaveKeyInfo* info = saveKeyInfo(key);
        std::printf("%-7s %-16s %-11d %s (%s)\n", name.c_str(),
                    stored.empty() ? "-" : stored.c_str(), RoleData::atoiClamped(decoded),
                    info->meaning, info->valuesText().c_str());
    }
}
