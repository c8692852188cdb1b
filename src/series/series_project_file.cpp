/*
 * Sets a series edition's project-file format for the core reader and writer, and turns a reader
 * or writer result into the message the file commands show. Call the format setter only after the
 * edition's image size is set, because it copies that size as the stored image length.
 */
#include "series/series_project_file.h"

#include "core/safe_format.h"
#include "core/text_table.h"

#include <QDir>

void ApplySeriesProjectFileFormat(Edition& edition)
{
    edition.fileSignature = QByteArrayLiteral("QX3X5CR");
    edition.fileExtension = QStringLiteral(".QX3470");
    edition.projectImageSize = edition.imageSize;
    edition.projectFileShorterImages = true;
    edition.projectFilePrintInfo = true;
    // No command of the series reaches the old raw image files.
    edition.rawImageFileSize = 0;
}

QString SeriesProjectFileMessage(ProjectFileResult result, const TLanguageText& texts, const QString& path,
                                 const QString& errorText)
{
    // A write error gives the native path, a line feed and then errorText. The two format errors
    // take the table text under the key that ProjectFileMessageKey gives.
    switch (result) {
    case ProjectFileResult::Accepted: return QString();
    case ProjectFileResult::NotFound:
        return SafeFormat(texts.t("MESSAGE_NOT_FIND_F"), {QDir::toNativeSeparators(path)});
    case ProjectFileResult::FalseFormat:
    case ProjectFileResult::StructureError: return texts.text(ProjectFileMessageKey(result));
    case ProjectFileResult::WriteError: return QDir::toNativeSeparators(path) + QStringLiteral("\n") + errorText;
    }
    return QString();
}
