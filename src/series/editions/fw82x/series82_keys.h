#pragma once
// Key rules of the 8.2x pages that need no widget.

#include <QChar>
#include <QString>

// Characters the Contact ID edits (Ecid1..Ecid4) take: upper-case hex digits.
inline constexpr char kSeries82EcidCharacters[] = "0123456789ABCDEF";

// A key pressed in a Contact ID edit: Backspace passes and changes nothing
// here; a key outside "0123456789ABCDEF" is discarded; an accepted key first
// clears the edit and then stands alone. Returns whether the key goes through
// and sets `text` to what the edit holds before the key is inserted.
bool Series82EcidKeyPress(QString& text, QChar key);
