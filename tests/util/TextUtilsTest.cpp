/*
 * Pins down the text helpers with tables and single calls, odd input included: widths too small,
 * times past the hour, empty pieces and text without digits.
 */
#include "util/TextUtils.h"

#include <gtest/gtest.h>

TEST(TextUtils, IntegerToTextWithAWidthPadsOrCuts) {
    struct Case {
        int n, width;
        const char* text;
    };
    // The width is the exact length of the result: zeros fill the front, and cutting keeps the
    // first characters, so 123 at width 2 is "12". The minus sign is padded like a digit, giving
    // "0-5". A width of zero or less gives "".
    for (auto c : std::initializer_list<Case>{{7, 2, "07"},
                                              {0, 2, "00"},
                                              {123, 2, "12"},
                                              {5, 0, ""},
                                              {5, -1, ""},
                                              {-5, 3, "0-5"},
                                              {42, 2, "42"}}) {
        EXPECT_EQ(integer2string(c.n, c.width), c.text) << c.n << " width " << c.width;
    }
    EXPECT_EQ(integer2string(-12), "-12");
}

TEST(TextUtils, TimeTextStopsAt59Minutes59Seconds) {
    struct Case {
        int seconds;
        const char* text;
    };
    // 125 seconds is 2 * 60 + 5, hence "02:05"; from 3600 on the text stays at "59:59".
    for (auto c : std::initializer_list<Case>{{0, "00:00"},
                                              {59, "00:59"},
                                              {60, "01:00"},
                                              {125, "02:05"},
                                              {3540, "59:00"},
                                              {3599, "59:59"},
                                              {3600, "59:59"},
                                              {7200, "59:59"}}) {
        EXPECT_EQ(getTimeString(c.seconds), c.text) << c.seconds;
    }
}

TEST(TextUtils, SplitDropsEmptyPiecesAndTrimRemovesTheSixSpaces) {
    // The doubled tab and the trailing tab each leave an empty piece, and both are dropped.
    EXPECT_EQ(Split("1\t\t2\t", '\t'), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Split("\t", '\t'), std::vector<std::string>{});
    EXPECT_EQ(Split("", '\t'), std::vector<std::string>{});
    // Only the ends are trimmed; the space between x and y stays.
    EXPECT_EQ(trim(" \t\n\v\f\rx y\r\n "), "x y");
    EXPECT_EQ(trim(" \t "), "");
    EXPECT_EQ(ltrim("  a "), "a ");
    EXPECT_EQ(rtrim("  a \r"), "  a");
}

TEST(TextUtils, NumbersReadTheirLeadingDigitsOnly) {
    EXPECT_EQ(toInt("  -12abc"), -12);
    // Text that does not start with a number gives 0, as empty text does.
    EXPECT_EQ(toInt("x12"), 0);
    EXPECT_EQ(toInt(""), 0);
    // Too large for a 32-bit int, so the result stops at its maximum instead of wrapping.
    EXPECT_EQ(toInt("99999999999"), 2147483647);
    EXPECT_FLOAT_EQ(toFloat("12.5\tfoo"), 12.5f);
}
