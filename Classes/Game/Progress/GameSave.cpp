/*
 * Free-function access to the save: each call looks the RoleData up again through GameInfo and
 * forwards to the SaveStore inside it, so no pointer is kept between calls and a different role
 * counts from the next call on.
 */
#include "Progress/GameSave.h"

#include "Frame/GameInfo.h"
#include "Progress/RoleData.h"
#include "eng/Log.h"

namespace save {

int get(Key key) {
    RoleData* role = GameInfo::instance()->getRole();
    if (!role) {
        eng::log("no save store: key %d reads 0", static_cast<int>(key));
        return 0;
    }
    return role->store().get(key);
}

void set(Key key, int value) {
    RoleData* role = GameInfo::instance()->getRole();
    if (!role) {
        eng::log("no save store: key %d not written", static_cast<int>(key));
        return;
    }
    role->store().set(key, value);
}

void update(Key key, int value) {
    RoleData* role = GameInfo::instance()->getRole();
    if (!role) {
        eng::log("no save store: key %d not written", static_cast<int>(key));
        return;
    }
    role->store().update(key, value);
}

}  // namespace save
