/*
 * Keeps an input's four report priorities a permutation of 1..4. Normalizing repairs any bytes,
 * the matrix functions turn values into checkbox rows, and a click swaps values between rows.
 */
#include "core/report_priorities.h"

void NormalizeReportPriorities(ReportPriorities& priorities)
{
    // The value 5 marks a row still waiting for a free priority, and taken is indexed by value.
    // For example, {2, 2, 0, 9} becomes {2, 5, 5, 5} and then {2, 1, 3, 4}.
    constexpr quint8 kPending = 5;
    std::array<bool, 5> taken{};
    for (quint8& v : priorities) {
        if (v >= 1 && v <= 4 && !taken[v])
            taken[v] = true;
        else
            v = kPending;
    }
    for (quint8& v : priorities) {
        if (v != kPending)
            continue;
        for (quint8 f = 1; f <= 4; ++f) {
            if (!taken[f]) {
                taken[f] = true;
                v = f;
                break;
            }
        }
    }
}

std::array<bool, 4> SelectReportPriority(quint8 value)
{
    std::array<bool, 4> row{};
    if (value >= 1 && value <= 4)
        row[std::size_t(value - 1)] = true;
    return row;
}

std::array<std::array<bool, 4>, 4> ReportPriorityMatrix(const ReportPriorities& priorities)
{
    std::array<std::array<bool, 4>, 4> m{};
    for (std::size_t r = 0; r < 4; ++r)
        m[r] = SelectReportPriority(priorities[r]);
    return m;
}

bool SwapReportPriority(ReportPriorities& priorities, int row, int priority)
{
    if (row < 1 || row > 4 || priority < 1 || priority > 4)
        return false;
    const std::size_t r = std::size_t(row - 1);
    const quint8 old = priorities[r];
    // For example, {1, 2, 3, 4} with row 1 and priority 3 gives {3, 2, 1, 4}. In a permutation,
    // clicking a row's own value changes nothing.
    for (std::size_t o = 0; o < 4; ++o) {
        if (o != r && priorities[o] == priority) {
            priorities[o] = old;
            break;
        }
    }
    priorities[r] = quint8(priority);
    return true;
}
