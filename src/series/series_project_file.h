#pragma once
// Project files of the series editions: the project file of the multilingual
// configurator (core/project_file.h) holding the edition's whole image, with
// the five print-information strings after the digest.
//
//   offset 0       16-bit length of the signature (7), then "QX3X5CR"
//   offset 9       16-bit image length N (the edition's image size when written)
//   offset 11      the N image bytes
//   offset 11 + N  digest words A, B, C, D of the image (taken over the
//                  edition's whole image, the bytes a shorter file lacks as 0)
//   offset 27 + N  serial number, SIM phone number, SIM registration number,
//                  firmware version, comment: each a 16-bit length and its bytes
//
// All numbers are little-endian. A file of the 7.2x edition with empty strings
// has 987 bytes. The reader takes image lengths up to the edition's image size
// (files of the sister editions) and files whose strings stop early; it
// refuses damaged, foreign, short and truncated files with nothing changed.

#include "core/edition.h"
#include "core/project_file.h"

#include <QString>

class TLanguageText;

// Sets the project-file part of a series edition descriptor: signature,
// extension, stored image length (the edition's image size, so set that
// first), shorter images accepted, print information stored, no old raw
// image files.
void ApplySeriesProjectFileFormat(Edition& edition);

// Reading and writing are the project-file reader and writer of core
// (LoadProjectFile, SaveProjectFile), which follow these settings: on Accepted
// a load has put the file's image into ReadImage, decoded it and put the five
// strings into the print information (the power-supply kind and text keep
// their values); any other result changes nothing.

// The message the file commands show for a result, from the edition's text
// table: MESSAGE_NOT_FIND_F with the path, MESSAGE_FALSE_FORMAT_F,
// MESSAGE_ERR_FILE_STRC; a write error gives the path and the system's
// reason. Empty for Accepted.
QString SeriesProjectFileMessage(ProjectFileResult result, const TLanguageText& texts, const QString& path,
                                 const QString& errorText = QString());
