#pragma once

#include <utility>
#include <vector>

// --set and --dump-save: the save keys through the game's own save store. Both need the save
// directory set (FileUtils' writable path) first.

// Stores each (key, value); a value outside the key's range is stored only when `force` is
// set, and warned about either way. Returns how many were left out.
int applySaveKeys(const std::vector<std::pair<int, int>>& sets, bool force);
// Prints "Kavo<n> <stored text> <decoded value> <meaning>" for keys 0 to 69 without changing
// the store.
void dumpSaveKeys();
