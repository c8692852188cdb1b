#pragma once
// Project files: the device image with a small header and its digest.
//
//   offset 0      16-bit little-endian length of the signature (7)
//   offset 2      the signature "QX3X5CR" (any letter case is accepted)
//   offset 9      16-bit little-endian image length N (the edition's, 700)
//   offset 11     the N image bytes
//   offset 11 + N digest words A, B, C, D of the image, 32-bit little-endian
//
// Editions with print information in their files (Edition::projectFilePrintInfo)
// append five strings after the digest, each a 16-bit little-endian length and
// that many 8-bit bytes: serial number, SIM phone number, SIM registration
// number, firmware version, comment. A file may stop before any of them (the
// rest read as empty); one that stops inside a string is refused.
//
// Readers and the writer return a result; the shell turns it into a message.
// Every refusal leaves the record, both images, the print information and the
// file name unchanged. None of them touches ModifiedFlag or ProjectFileName;
// only editions with print information in their files read or write PrintInfo
// (its power-supply part is never stored).

#include "core/digest.h"
#include "core/edition.h"
#include "core/project_info.h"

#include <QByteArray>
#include <QString>

class Project;

enum class ProjectFileResult {
    Accepted,       // read (or written) successfully
    NotFound,       // no such file
    FalseFormat,    // too short, not a project file header, wrong image length, truncated or unreadable
    StructureError, // the digest does not match the image
    WriteError,     // the file could not be written; the old file is intact
};

// Key of the text-table message for a refusal ("MESSAGE_NOT_FIND_F" takes
// the path for its %s); empty for Accepted and for WriteError, whose message
// is the system's error text.
QString ProjectFileMessageKey(ProjectFileResult result);

// Files of this size or shorter are refused before they are opened.
inline constexpr qint64 kMaxRefusedProjectFileSize = 399;
// Longest print-information string a file can hold; longer ones are stored cut.
inline constexpr int kMaxProjectFileStringBytes = 0xFFFF;

// The bytes of a project file holding `image` (the edition's project image
// size; shorter images are padded with 0 bytes), and for editions with print
// information in their files the strings of `print` (empty when null).
QByteArray BuildProjectFile(const QByteArray& image, const Edition& edition, const DigestWords& init,
                            const TDopPrintInfo* print = nullptr);
// Checks the bytes of a project file. On Accepted, *image receives the image
// (the edition's image size) and, for editions with print information in
// their files, *print its five strings (its power-supply part is left alone).
// Other bytes after the digest are ignored.
ProjectFileResult ParseProjectFile(const QByteArray& bytes, const Edition& edition, const DigestWords& init,
                                   QByteArray* image, TDopPrintInfo* print = nullptr);

// Encodes the record into WriteImage and writes the file atomically (through
// a temporary file that replaces the old one only when complete). On
// WriteError, *errorText (when given) says why.
ProjectFileResult SaveProjectFile(Project& project, const QString& path, QString* errorText = nullptr);
// Reads a project file into ReadImage and decodes it into the record.
ProjectFileResult LoadProjectFile(Project& project, const QString& path);
// Reads an old raw image file (the first bytes of an image, no header, no
// digest) and decodes it. The image bytes the file does not hold are taken
// from the current record, so what the file does not carry keeps its value.
ProjectFileResult LoadOldProjectFile(Project& project, const QString& path);
