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

// The file a name leads to: its links followed to the end (a link to nothing
// leads to the name it links to), in a folder named without links, so that
// every name of one file gives the same path. A name that is no link, in a
// folder without links, is given back as an absolute path.
QString FileBehindName(const QString& path);

// Puts `bytes` in place of the file through QSaveFile: the old file is
// replaced only when every byte reached the new one, and keeps it otherwise.
// A link is followed, as QSaveFile does; an existing file keeps its
// permissions. Returns the reason when it failed, else an empty text.
QString SaveWholeFile(const QString& path, const QByteArray& bytes);
