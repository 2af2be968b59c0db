#include <gtest/gtest.h>

#include "platform/win32/win32_platform.h"

namespace gd {
namespace {

TEST(Win32Keys, GameKeysKeepTheirNumbersOthersAreDropped) {
  EXPECT_EQ(GameKeyOf('Z'), 90);
  EXPECT_EQ(GameKeyOf('7'), '7');
  EXPECT_EQ(GameKeyOf(VK_NUMPAD7), '7');  // the keypad's digits are the digits
  EXPECT_EQ(GameKeyOf(VK_F2), 113);
  EXPECT_EQ(GameKeyOf(VK_SHIFT), 16);
  EXPECT_EQ(GameKeyOf(VK_RETURN), 13);
  EXPECT_EQ(GameKeyOf(VK_F5), 0);
  EXPECT_EQ(GameKeyOf(VK_CONTROL), 0);
}

}  // namespace
}  // namespace gd
