/*
 * Draws the coin balance, formats text and does small arithmetic and animation steps for several
 * screens. The functions keep no state: the balance is read from the save when the digits are
 * drawn, so a caller must store a new amount before it redraws. Old digits are not removed here;
 * they carry kBankDigitTag so that the caller can clear them first.
 */
#include "Shop/EconomyHelpers.h"

#include <cstdarg>
#include <cstdio>
#include <limits>
#include <vector>

#include "Frame/DigitSprites.h"
#include "Frame/GameInfo.h"
#include "Progress/GameSave.h"
#include "Progress/RoleData.h"
#include "eng/Director.h"
#include "eng/IntervalActions.h"
#include "eng/Log.h"
#include "eng/Menu.h"
#include "eng/MenuItemImage.h"
#include "eng/Sprite.h"

namespace {
constexpr const char* kDigitPattern = "ui_main/ui_common_num_%d.png";
}  // namespace

namespace economy {

int addClamped(int a, int b) {
    // The sum is formed in 64 bits, where two ints cannot overflow: 2147483647 + 1 becomes
    // 2147483648 and is then cut back to 2147483647.
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

std::string formatText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The measuring pass uses up args, so the writing pass needs its own copy, taken beforehand.
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text;
    // A negative length reports a formatting error; that and a zero length both give an empty
    // string.
    if (length > 0) {
        std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, again);
        text.assign(buffer.data(), static_cast<std::size_t>(length));
    }
    va_end(again);
    return text;
}

void runForever(eng::Node* node, eng::FiniteTimeAction* sequence) {
    // RepeatForever needs an interval action; the cast also turns a null sequence into the skipped
    // case.
    auto* interval = dynamic_cast<eng::ActionInterval*>(sequence);
    if (!node || !interval) return;
    node->runAction(eng::RepeatForever::create(interval));
}

void drawCoinDigits(eng::Node* background) {
    const eng::Vec2 b = background->getPosition();
    addDigitSprites(background, kDigitPattern, save::get(KEY_COIN), b + eng::Vec2(140, 155), 18.f,
                    1.f, 10, kBankDigitTag);
}

void addCoinHeader(eng::Node* background) {
    const eng::Vec2 b = background->getPosition();
    if (eng::Sprite* coin = eng::Sprite::create("ui_shop/cn.png")) {
        coin->setPosition(b + eng::Vec2(90, 160));
        background->addChild(coin);
    }
    if (eng::Sprite* times = eng::Sprite::create("ui_shop/X.png")) {
        times->setPosition(b + eng::Vec2(110, 150));
        background->addChild(times);
    }
    drawCoinDigits(background);
}

eng::Vec2 lowPopupCentre() {
    const eng::Size win = eng::Director::instance().getWinSize();
    return {win.width / 2, win.height / 2 - 20};
}

}  // namespace economy
