#pragma once

#include <cstddef>
#include <string>

#include "Progress/SaveKey.h"
#include "Progress/SaveStore.h"
#include "eng/Node.h"

// The game's save as a scene node with a text API, as the game's scenes know it; every
// operation forwards to the plain SaveStore it holds.
class RoleData : public eng::Node {
public:
    static RoleData* create();
    bool init() override;

    bool isHaveSaveFile();
    void saveDataByKeyValue(int key, std::string value);
    int loadDataByKey(int key);
    std::string loadStringDataByKey(int key);

    SaveStore& store() { return store_; }

    static std::string kavoSaveData(const unsigned char* bytes, std::size_t length);
    static std::string kavoParseData(const std::string& text);
    // The `atoi` rule, clamped to the int range (a longer number would be undefined behaviour).
    static int atoiClamped(const std::string& text);
    static std::string entryName(int key);  // "Kavo" + key

protected:
    RoleData() = default;

private:
    SaveStore store_;
};
