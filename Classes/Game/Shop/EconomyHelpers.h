#pragma once

#include <string>

#include "eng/Geometry.h"

namespace eng {
class FiniteTimeAction;
class Node;
}  // namespace eng

// Small pieces shared by the shop, costume, wheel and statistics screens.
namespace economy {

// a + b without overflow: the result stops at the int range (corrupt saves hold any number).
int addClamped(int a, int b);
// printf into a string of whatever length the text needs.
std::string formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Runs an animation sequence repeated for ever on `node`; a missing sequence is skipped.
void runForever(eng::Node* node, eng::FiniteTimeAction* sequence);
// The coin header of the shop and costume popups: icon, times sign and the digits of key 0.
void addCoinHeader(eng::Node* background);
// Only the digits of key 0 (kBankDigitTag), as the header draws them.
void drawCoinDigits(eng::Node* background);
// The window size's centre lowered by 20, where the shop and costume popups sit.
eng::Vec2 lowPopupCentre();

}  // namespace economy
