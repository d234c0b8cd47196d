#pragma once

#include <string>

// Finding the asset pack and making sure the game can start from it, so that a missing or
// unreadable pack is one clear message instead of a black window and a log full of refusals.
struct AssetPackLookup {
    std::string dir;    // the pack to load; empty when there is none
    std::string error;  // why there is none, naming the folder and what is missing
};

// `requested` (--assets) when given, else the pack built next to the binary, then the
// installed one.
AssetPackLookup findAssetPack(const std::string& requested);
