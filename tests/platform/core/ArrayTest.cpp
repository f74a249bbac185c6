/*
 * Checks that the arrays index from 0 up to the given upper bound inclusive, that resizing keeps
 * the overlap and zeroes new slots, and that any index outside the bounds throws
 * std::out_of_range.
 */
#include "platform/core/Array.h"

#include <gtest/gtest.h>

TEST(Array, ResizeKeepsTheOverlapAndZeroesNewElements) {
    Array2<int> a(2, 3);
    // Fills a(i, j) with 10 * i + j + 1, so a(2, 3) is 24 and a(1, 2) is 13.
    for (int i = 0; i <= 2; ++i)
        for (int j = 0; j <= 3; ++j)
            a(i, j) = 10 * i + j + 1;
    a.resize(2, 4); // a new step column
    EXPECT_EQ(a(2, 3), 24);
    EXPECT_EQ(a(1, 4), 0);
    a.resize(1, 2); // fewer rows and columns
    EXPECT_EQ(a.ubound(1), 1);
    EXPECT_EQ(a.ubound(2), 2);
    EXPECT_EQ(a(1, 2), 13);
    a.resize(3, 2);
    EXPECT_EQ(a(0, 0), 1);
    EXPECT_EQ(a(3, 2), 0);

    Array1<double> b(2);
    b(2) = 5;
    b.resize(4);
    EXPECT_EQ(b(2), 5);
    EXPECT_EQ(b(4), 0);
}

TEST(Array, OutOfRangeThrows) {
    Array1<int> a(3);
    EXPECT_THROW(a(4), std::out_of_range);
    EXPECT_THROW(a(-1), std::out_of_range);
    Array2<int> b(2, 0);
    EXPECT_THROW(b(0, 1), std::out_of_range);
    EXPECT_THROW(b(3, 0), std::out_of_range);
    Array1<int> empty(-1);
    EXPECT_EQ(empty.ubound(), -1);
    EXPECT_THROW(empty(0), std::out_of_range);
}
