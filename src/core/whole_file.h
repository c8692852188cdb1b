#pragma once
// A file read or written as a whole, with the system's reason when it cannot
// be (in the words FileErrorReason gives).

#include <QByteArray>
#include <QString>

// Reads a regular file. Opening never waits: a FIFO, a folder or a device in
// its place is refused ("it is not a file"). A path that names nothing (a
// link to nothing included) reads as an empty file.
// Returns the reason when it could not be read, else an empty text.
QString ReadRegularFile(const QString& path, QByteArray& bytes);

// Puts `bytes` in place of the file through QSaveFile: the old file is
// replaced only when every byte reached the new one, and keeps it otherwise.
// A link is followed, as QSaveFile does; an existing file keeps its
// permissions. Returns the reason when it failed, else an empty text.
QString SaveWholeFile(const QString& path, const QByteArray& bytes);
