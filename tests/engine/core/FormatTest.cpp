/*
 * Runs a table of format strings through Format and compares each result with the exact text
 * expected.
 */
#include <gtest/gtest.h>

#include "engine/core/Format.h"

using eng::Format;

TEST(FormatTest, NumberedHolesAndSpecs) {
    struct Case {
        std::string got, want;
    } cases[] = {
        {Format("{0:D2}:{1:D2}:{2:D2}", 3, 7, 59), "03:07:59"},
        {Format("{1}-{0}", "a", "b"), "b-a"},
        {Format("{0:F1}", 2.25), "2.2"},
        {Format("{0:N0}", 1234567), "1,234,567"},
        {Format("{0}", 0.1f), "0.1"},
        {Format("{{{0}}}", 5), "{5}"},
        {Format("{3}", 1), "{3}"},
        {Format("{0}", -12), "-12"},
        {Format("{0:D3}", -5), "-005"},
        {Format("{0}", true), "True"},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run shows every failing row.
    for (auto& c : cases) EXPECT_EQ(c.got, c.want);
}
