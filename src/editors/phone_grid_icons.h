#pragma once
// Pictures of the phone grids, drawn by the program: the receiver mark of a
// CLIP column, the SMS, ALARM, CLIP and DATA marks of the "Use" column (each
// in a normal and a highlight variant, 16 x 16) and the arrows of the scroll
// buttons.

#include <QIcon>
#include <QPixmap>

enum class PhoneUseIcon { Sms, Alarm, Clip, Data };

// Receiver mark (PREPSEL); `highlight` for a selected row.
const QPixmap& PhoneReceiverMark(bool highlight);
// A 16 x 16 use mark.
const QPixmap& PhoneUseMark(PhoneUseIcon which, bool highlight);
// Arrow of a scroll button: up or down, one or two rows.
QIcon PhoneScrollIcon(bool up, bool twoRows);
