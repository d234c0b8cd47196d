/*
 * Holds one table row per save key, giving its meaning in words and the one or two closed
 * intervals its value may lie in. saveKeyInfo() finds the row by key number, accepts() tests a
 * value against both intervals, and valuesText() spells them out for messages. SaveStore::get()
 * relies on this to turn a stored number outside the intervals into 0, so narrowing a span here
 * changes how existing saves are read.
 */
#include "Progress/SaveKeyInfo.h"

#include <climits>

namespace {

using Span = SaveKeyInfo::Span;

// Low above high marks the empty span: contains() finds no value in it and valuesText() leaves it
// out.
constexpr Span kNone{1, 0};
constexpr Span kCount{0, INT_MAX};
// spanText() recognises exactly these two bounds and prints "any".
constexpr Span kAny{INT_MIN, INT_MAX};
constexpr Span kSwitch{0, 1};
constexpr Span kZero{0, 0};
constexpr Span kUpgrade{0, 5};
// Wider than the 74 missions because ResultLayer stores the next number plus one: handing out 74
// leaves 75 here. GameMission::twoDigitValue keeps the first two digits, so 100 becomes 10 and the
// value stays within 99.
constexpr Span kMission{0, 99};

// Indexed by key number. Reserved keys carry no meaning, so any value is theirs; the counter
// slots no run feeds stay 0.
constexpr SaveKeyInfo kKeys[kSaveKeyInfoCount] = {
    {"coins owned", kCount, kNone},
    {"lifetime distance (m)", kCount, kNone},
    {"lifetime enemies defeated", kCount, kNone},
    {"lifetime tickets held at run end", kCount, kNone},
    {"lifetime play time (s)", kCount, kNone},
    {"best coins in one run", kCount, kNone},
    {"best distance (m)", kCount, kNone},
    {"best enemies defeated in one run", kCount, kNone},
    {"costume worn: 0 none, else its id", kZero, {18, 25}},
    {"magnet upgrade level", kUpgrade, kNone},
    {"slow capsule upgrade level", kUpgrade, kNone},
    {"cape upgrade level", kUpgrade, kNone},
    {"iron shoes upgrade level", kUpgrade, kNone},
    {"ghost upgrade level", kUpgrade, kNone},
    {"player level", {1, 25}, kNone},
    {"total experience", kCount, kNone},
    {"mission in slot 1: 0 none chosen yet", kMission, kNone},
    {"mission in slot 2", kMission, kNone},
    {"mission in slot 3", kMission, kNone},
    {"next mission to hand out", kMission, kNone},
    {"mission counter: coins collected", kCount, kNone},
    {"mission counter: coins pulled by the magnet", kCount, kNone},
    {"unused counter slot", kZero, kNone},
    {"mission counter: start items bought", kCount, kNone},
    {"mission counter: upgrade levels bought", kCount, kNone},
    {"mission counter: missiles dodged", kAny, kNone},
    {"mission counter: enemies met", kCount, kNone},
    {"mission counter: enemies defeated", kCount, kNone},
    {"mission counter: tickets held at run end", kCount, kNone},
    {"mission counter: missile hits taken", kCount, kNone},
    {"mission counter: metres run", kCount, kNone},
    {"mission counter: finished runs", kCount, kNone},
    {"unused counter slot", kZero, kNone},
    {"mission counter: revivals used", kCount, kNone},
    {"mission counter: falls", kCount, kNone},
    {"unused counter slot", kZero, kNone},
    {"mission counter: ghost transformations", kCount, kNone},
    {"mission counter: ground spikes met", kCount, kNone},
    {"unused counter slot", kZero, kNone},
    {"mission counter: lucky-wheel spins", kCount, kNone},
    {"big stars owned (double coins)", kCount, kNone},
    {"angels owned (one revival)", kCount, kNone},
    {"low rocket shoes owned", kCount, kNone},
    {"high rocket shoes owned", kCount, kNone},
    {"music switched off", kSwitch, kNone},
    {"sound effects switched off", kSwitch, kNone},
    {"reserved", kAny, kNone},
    // A fresh save holds 0 here until the default look is first recorded as owned.
    {"costume 18 (default look) owned", kSwitch, kNone},
    {"costume 19 owned", kSwitch, kNone},
    {"costume 20 owned", kSwitch, kNone},
    {"costume 21 owned", kSwitch, kNone},
    {"costume 22 owned", kSwitch, kNone},
    {"costume 23 owned", kSwitch, kNone},
    {"costume 24 owned", kSwitch, kNone},
    {"costume 25 owned", kSwitch, kNone},
    {"first-run help shown", kSwitch, kNone},
    {"big star armed for the next run", kSwitch, kNone},
    {"angel armed for the next run", kSwitch, kNone},
    {"low rocket shoes armed for the next run", kSwitch, kNone},
    {"high rocket shoes armed for the next run", kSwitch, kNone},
    {"reserved", kAny, kNone},
    {"reserved", kAny, kNone},
    {"reserved", kAny, kNone},
    {"reserved", kAny, kNone},
    {"reserved", kAny, kNone},
    {"reserved", kAny, kNone},
    {"reserved", kAny, kNone},
    {"reserved", kAny, kNone},
    {"reserved", kAny, kNone},
    {"reserved", kAny, kNone},
};

// Both ends belong to the span: 5 is a valid upgrade level, 6 is not.
bool contains(Span span, long value) {
    return span.low <= span.high && value >= span.low && value <= span.high;
}

// The order of the tests matters. The full int range also ends at INT_MAX, so it has to be caught
// before the ">=" case. With that case gone, low + 1 cannot overflow for a span that is not empty.
// Thus {0, 5} gives "0 to 5" and {0, 1} gives "0 or 1".
std::string spanText(Span span) {
    if (span.low == INT_MIN && span.high == INT_MAX) return "any";
    if (span.high == INT_MAX) return ">= " + std::to_string(span.low);
    if (span.low == span.high) return std::to_string(span.low);
    if (span.high == span.low + 1)
        return std::to_string(span.low) + " or " + std::to_string(span.high);
    return std::to_string(span.low) + " to " + std::to_string(span.high);
}

}  // namespace

// One matching interval is enough: the worn costume takes 0 through the first and 18 to 25 through
// the second, while 5 fails both.
bool SaveKeyInfo::accepts(long value) const {
    return contains(values, value) || contains(alsoValues, value);
}

std::string SaveKeyInfo::valuesText() const {
    std::string text = spanText(values);
    // Without this test a key with a single interval would end in ", 1 to 0".
    if (alsoValues.low <= alsoValues.high) text += ", " + spanText(alsoValues);
    return text;
}

// The range is checked before the table is indexed. The result points into a constant table, so it
// stays valid and must not be freed.
const SaveKeyInfo* saveKeyInfo(int key) {
    return key >= 0 && key < kSaveKeyInfoCount ? &kKeys[key] : nullptr;
}
