#pragma once

#include <string>
#include <utility>
#include <vector>

// --set and --dump-save: the save keys through the game's own save store. Both need the save
// directory set (FileUtils' writable path) first.
void applySaveKeys(const std::vector<std::pair<int, std::string>>& sets);
// Prints "Kavo<n> <stored text> <decoded value>" for keys 0 to 69 without changing the store.
void dumpSaveKeys();
