/*
 * Tests the four report priorities: turning any four bytes into a permutation of 1 to 4, swapping
 * priorities when a box is clicked, the 4 by 4 check matrix, and selecting a single row.
 */
#include "core/report_priorities.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// True if p holds each of 1, 2, 3 and 4 exactly once.
bool IsPermutation(const ReportPriorities& p)
{
    ReportPriorities s = p;
    std::sort(s.begin(), s.end());
    return s == ReportPriorities{1, 2, 3, 4};
}

TEST(ReportPriorities, NormalisationTable)
{
    // In every case, the first value from 1 to 4 not seen earlier is kept and the other rows get
    // the unused values in ascending order: {0, 7, 2, 2} keeps the first 2, and rows 1, 2 and 4
    // get 1, 3 and 4.
    const std::pair<ReportPriorities, ReportPriorities> cases[] = {
        {{2, 1, 3, 4}, {2, 1, 3, 4}},
        {{1, 1, 1, 1}, {1, 2, 3, 4}},
        {{0, 7, 2, 2}, {1, 3, 2, 4}},
        {{4, 4, 4, 4}, {4, 1, 2, 3}},
        {{0, 0, 0, 0}, {1, 2, 3, 4}},
        {{255, 5, 3, 3}, {1, 2, 3, 4}},
        {{4, 3, 2, 1}, {4, 3, 2, 1}},
    };
    for (const auto& [in, want] : cases) {
        ReportPriorities p = in;
        NormalizeReportPriorities(p);
        EXPECT_EQ(p, want) << int(in[0]) << int(in[1]) << int(in[2]) << int(in[3]);
    }
}

TEST(ReportPriorities, AnyFourBytesGiveAPermutationAndPermutationsStay)
{
    // Every byte value at every row, combined with a spread of the others.
    const quint8 probe[] = {0, 1, 2, 3, 4, 5, 6, 127, 128, 254, 255};
    // Eleven probe values in four rows give 14641 inputs, and normalising a second time must
    // change nothing.
    for (quint8 a : probe)
        for (quint8 b : probe)
            for (quint8 c : probe)
                for (quint8 d : probe) {
                    ReportPriorities p{a, b, c, d};
                    NormalizeReportPriorities(p);
                    ASSERT_TRUE(IsPermutation(p)) << int(a) << ' ' << int(b) << ' ' << int(c) << ' ' << int(d);
                    ReportPriorities again = p;
                    NormalizeReportPriorities(again);
                    ASSERT_EQ(again, p);
                }
    ReportPriorities perm{1, 2, 3, 4};
    // All 24 permutations must come back unchanged.
    do {
        ReportPriorities p = perm;
        NormalizeReportPriorities(p);
        EXPECT_EQ(p, perm);
    } while (std::next_permutation(perm.begin(), perm.end()));
}

TEST(ReportPriorities, ClickTable)
{
    struct Case {
        ReportPriorities before;
        int row, priority;
        ReportPriorities after;
    };
    // The clicked row takes the priority, and the row that held it takes the clicked row's old
    // value. Clicking a row's own value, or giving row 0 or priority 5, leaves p as it was.
    const Case cases[] = {
        {{2, 1, 3, 4}, 3, 1, {2, 3, 1, 4}}, // ALARM to 1: CLIP takes ALARM's 3
        {{2, 1, 3, 4}, 1, 2, {2, 1, 3, 4}}, // the box already checked
        {{2, 1, 3, 4}, 1, 4, {4, 1, 3, 2}},
        {{2, 1, 3, 4}, 4, 1, {2, 4, 3, 1}},
        {{1, 2, 3, 4}, 2, 3, {1, 3, 2, 4}},
        {{1, 2, 3, 4}, 0, 1, {1, 2, 3, 4}}, // out of range: nothing
        {{1, 2, 3, 4}, 1, 5, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        ReportPriorities p = c.before;
        SwapReportPriority(p, c.row, c.priority);
        EXPECT_EQ(p, c.after) << c.row << c.priority;
    }
    // All sixteen handlers keep a permutation a permutation.
    for (int r = 1; r <= 4; ++r)
        for (int v = 1; v <= 4; ++v) {
            ReportPriorities p{3, 1, 4, 2};
            SwapReportPriority(p, r, v);
            EXPECT_TRUE(IsPermutation(p));
            EXPECT_EQ(p[std::size_t(r - 1)], v);
            // The matrix must have exactly one set cell in each row and in each column.
            const auto m = ReportPriorityMatrix(p);
            for (int i = 0; i < 4; ++i) {
                int rowCount = 0, colCount = 0;
                for (int j = 0; j < 4; ++j) {
                    rowCount += m[std::size_t(i)][std::size_t(j)];
                    colCount += m[std::size_t(j)][std::size_t(i)];
                }
                EXPECT_EQ(rowCount, 1);
                EXPECT_EQ(colCount, 1);
            }
        }
}

TEST(ReportPriorities, SelectRow)
{
    // Rows count from one, so row 3 marks the third box; 0 and 5 mark none.
    EXPECT_EQ(SelectReportPriority(3), (std::array<bool, 4>{false, false, true, false}));
    EXPECT_EQ(SelectReportPriority(0), (std::array<bool, 4>{}));
    EXPECT_EQ(SelectReportPriority(5), (std::array<bool, 4>{}));
}

} // namespace
