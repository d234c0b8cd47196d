#pragma once

// Tags of the game layer's children.
enum GameLayerTag : int {
    TAG_ITEM_MARK = 100,    // the armed mark inside a start-item icon
    TAG_WHEEL_PRIZE = 380,  // the wheel's prize panel and message
    TAG_METER_DIGIT = 1024,
    TAG_COIN_DIGIT = 1025,
    TAG_TICKET_LABEL = 1026,
    TAG_PAUSE_LAYER = 10001,
    TAG_SHOP_LAYER = 10002,
    TAG_RANK_LAYER = 10003,
    TAG_MISSION_LAYER = 10004,
    TAG_AVATAR_LAYER = 10005,
    TAG_HELP_LAYER = 10006,
    TAG_ABOUT_LAYER = 10007,
    TAG_BIGSTAR_ICON = 10008,
    TAG_TIANSHI_ICON = 10009,
    TAG_ROCKET1_ICON = 10010,
    TAG_ROCKET2_ICON = 10011,
    TAG_TITLE = 10012,
    TAG_PLAY = 10013,
    TAG_ITEMSTORE_MENU = 10015,
    TAG_BOX1 = 10016,
    TAG_BOX2 = 10017,
    TAG_SHOP_MENU = 10018,
    TAG_LEAVE_PROMPT = 10019,  // the title's "leave the game?" notice
};

// Button identities handled by button_prass.
enum GameButtonTag : int {
    BUTTON_SOUND_OFF = 1001,
    BUTTON_ABOUT = 1002,
    BUTTON_HELP = 1003,
    BUTTON_RANK = 1005,
    BUTTON_MISSION = 1006,
    BUTTON_SOUND_ON = 10011,
    BUTTON_AVATAR_EQUIP = 3001,
    BUTTON_AVATAR_UNEQUIP = 3002,
    BUTTON_AVATAR_BUY = 3003,
    BUTTON_AVATAR_LOCKED = 3004,
};
