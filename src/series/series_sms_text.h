#pragma once
// The SMS memos of the 5.03 and 6.1x editions: every character is taken
// whatever the Cyrillic-SMS flag says, and the first 20 characters of the
// joined lines are kept. A character the device's code page cannot store is
// dropped as it is typed, so the image never carries a "?" in its place.

#include "core/code_page.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The stored SMS text of a memo holding `lines`: the storable characters,
// joined without separators, cut to `limit` characters. `lines` becomes what
// the memo must show afterwards (dropped characters gone, lines past the
// limit shortened).
QString KeepAnySmsText(QStringList& lines, int limit, const QByteArray& codePage);
