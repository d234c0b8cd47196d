#pragma once

#include "Progress/SaveKey.h"

// The running game's store, as GameInfo holds it. Without one (tests that build no game) a read
// gives 0 and a write is dropped, each with a log line.
namespace save {
int get(Key key);
void set(Key key, int value);
// set, but only when the stored text would change (no write, no flush otherwise).
void update(Key key, int value);
}  // namespace save
