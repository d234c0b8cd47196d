/*
 * Puts a SaveStore behind a scene node: create() runs init(), which records that a save exists
 * before the node is handed out, and reads and writes then go straight to the store.
 */
#include "Progress/RoleData.h"

RoleData* RoleData::create() {
    auto* role = new RoleData();
    if (!role->init()) {
        delete role;
        return nullptr;
    }
    role->autorelease();
    return role;
}

bool RoleData::init() {
    if (!eng::Node::init()) return false;
    // The answer is dropped, since a fresh save is no failure; the call matters for the flag it
    // writes.
    isHaveSaveFile();
    return true;
}

bool RoleData::isHaveSaveFile() {
    return store_.markSaveExists();
}

void RoleData::saveDataByKeyValue(int key, std::string value) {
    store_.setText(static_cast<Key>(key), value);
}

int RoleData::loadDataByKey(int key) {
    return store_.get(static_cast<Key>(key));
}

std::string RoleData::loadStringDataByKey(int key) {
    return store_.getText(static_cast<Key>(key));
}

std::string RoleData::kavoSaveData(const unsigned char* bytes, std::size_t length) {
    return SaveStore::encode(bytes, length);
}

std::string RoleData::kavoParseData(const std::string& text) {
    return SaveStore::decode(text);
}

int RoleData::atoiClamped(const std::string& text) {
    return SaveStore::parseInt(text);
}

std::string RoleData::entryName(int key) {
    return SaveStore::entryName(key);
}
