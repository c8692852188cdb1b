#pragma once
// Report priorities of an input: one value 1..4 per report kind (rows DATA,
// CLIP, ALARM, SMS), shown as a 4 x 4 matrix with exactly one checked box per
// row and per column.

#include <QtGlobal>

#include <array>

using ReportPriorities = std::array<quint8, 4>;

// Makes any four bytes a permutation of 1..4: a row keeps its value when it is
// 1..4 and no earlier row holds it; the other rows take the lowest free values
// in row order.
void NormalizeReportPriorities(ReportPriorities& priorities);

// Checked states of one row of boxes for `value`: box c (0-based) is checked
// when value is c + 1; any other value leaves the row unchecked.
std::array<bool, 4> SelectReportPriority(quint8 value);

// The whole matrix: [row][column], rows DATA, CLIP, ALARM, SMS.
std::array<std::array<bool, 4>, 4> ReportPriorityMatrix(const ReportPriorities& priorities);

// Click on the box of row r (1..4) and priority c (1..4): the first other
// row (ascending) that holds c takes row r's old value, and row r takes c.
// Returns false (and changes nothing) for r or c outside 1..4.
bool SwapReportPriority(ReportPriorities& priorities, int row, int priority);
