#include "core/project_file.h"

#include "core/image_codec.h"
#include "core/project.h"
#include "core/whole_file.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace {

void appendLe16(QByteArray& out, quint16 v)
{
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}

void appendLe32(QByteArray& out, quint32 v)
{
    for (int k = 0; k < 4; ++k)
        out.append(char((v >> (8 * k)) & 0xFF));
}

quint32 le(const QByteArray& b, qsizetype at, int bytes)
{
    quint32 v = 0;
    for (int k = 0; k < bytes; ++k)
        v |= quint32(quint8(b[at + k])) << (8 * k);
    return v;
}

// The stored strings of the print information, in file order.
std::array<QByteArray TDopPrintInfo::*, 5> printStrings()
{
    return {&TDopPrintInfo::SerialNo, &TDopPrintInfo::SimPhone, &TDopPrintInfo::SimRegNo,
            &TDopPrintInfo::FirmwareVersion, &TDopPrintInfo::Comment};
}

// Bytes of the longest file the reader looks at: header, the largest image,
// digest and five strings of the greatest length.
qint64 maxProjectFileBytes(const Edition& e)
{
    qint64 n = 2 + e.fileSignature.size() + 2 + e.imageBufferSize() + 16;
    if (e.projectFilePrintInfo)
        n += 5 * (2 + qint64(kMaxProjectFileStringBytes));
    return n;
}

bool fileExists(const QString& path)
{
    const QFileInfo fi(path);
    return !path.isEmpty() && fi.exists() && !fi.isDir();
}

} // namespace

QString ProjectFileMessageKey(ProjectFileResult result)
{
    switch (result) {
    case ProjectFileResult::NotFound: return QStringLiteral("MESSAGE_NOT_FIND_F");
    case ProjectFileResult::FalseFormat: return QStringLiteral("MESSAGE_FALSE_FORMAT_F");
    case ProjectFileResult::StructureError: return QStringLiteral("MESSAGE_ERR_FILE_STRC");
    case ProjectFileResult::Accepted:
    case ProjectFileResult::WriteError: break;
    }
    return QString();
}

QByteArray BuildProjectFile(const QByteArray& image, const Edition& edition, const DigestWords& init,
                            const TDopPrintInfo* print)
{
    const int n = edition.projectImageSize;
    QByteArray body = image.left(n);
    body.append(QByteArray(n - body.size(), '\0'));
    const DigestWords d = DigestText(body, init);

    QByteArray out;
    out.reserve(2 + edition.fileSignature.size() + 2 + n + 16);
    appendLe16(out, quint16(edition.fileSignature.size()));
    out.append(edition.fileSignature);
    appendLe16(out, quint16(n));
    out.append(body);
    for (quint32 w : {d.A, d.B, d.C, d.D})
        appendLe32(out, w);
    if (edition.projectFilePrintInfo) {
        const TDopPrintInfo none;
        const TDopPrintInfo& info = print ? *print : none;
        for (QByteArray TDopPrintInfo::*field : printStrings()) {
            // A longer string would not fit its 16-bit length: it is stored cut.
            const QByteArray text = (info.*field).left(kMaxProjectFileStringBytes);
            appendLe16(out, quint16(text.size()));
            out.append(text);
        }
    }
    return out;
}

ProjectFileResult ParseProjectFile(const QByteArray& bytes, const Edition& edition, const DigestWords& init,
                                   QByteArray* image, TDopPrintInfo* print)
{
    const QByteArray& sig = edition.fileSignature;
    qsizetype pos = 0;
    auto available = [&](qsizetype n) { return n >= 0 && bytes.size() - pos >= n; };

    if (!available(2) || le(bytes, pos, 2) != quint32(sig.size()))
        return ProjectFileResult::FalseFormat;
    pos += 2;
    if (!available(sig.size()) || bytes.mid(pos, sig.size()).toUpper() != sig.toUpper())
        return ProjectFileResult::FalseFormat;
    pos += sig.size();
    if (!available(2))
        return ProjectFileResult::FalseFormat;
    const qsizetype n = le(bytes, pos, 2);
    pos += 2;
    // Files of the system always carry the edition's image length; anything
    // else would leave part of the image undefined. Editions that take the
    // shorter images of their sister editions read the missing bytes as 0,
    // whatever the image held before, so that the same file always gives the
    // same result.
    // The image goes into the read buffer, which is larger than the device
    // image where the files keep more (8.2x: 512 in 900); the digest is taken
    // over the whole buffer.
    const int buffer = edition.imageBufferSize();
    const bool lengthAccepted = edition.projectFileShorterImages ? n <= buffer : n == edition.projectImageSize;
    if (!lengthAccepted || n > buffer || !available(n + 16))
        return ProjectFileResult::FalseFormat;

    QByteArray img(buffer, '\0');
    img.replace(0, n, bytes.mid(pos, n));
    pos += n;
    const DigestWords stored{le(bytes, pos, 4), le(bytes, pos + 4, 4), le(bytes, pos + 8, 4), le(bytes, pos + 12, 4)};
    if (DigestText(img, init) != stored)
        return ProjectFileResult::StructureError;
    pos += 16;

    TDopPrintInfo strings;
    if (edition.projectFilePrintInfo) {
        for (QByteArray TDopPrintInfo::*field : printStrings()) {
            // Fewer than two bytes left: this string and the rest are empty.
            if (!available(2))
                break;
            const qsizetype length = le(bytes, pos, 2);
            pos += 2;
            // A string cut off by the end of the file marks a damaged file.
            if (!available(length))
                return ProjectFileResult::FalseFormat;
            strings.*field = bytes.mid(pos, length);
            pos += length;
        }
    }
    if (image)
        *image = img;
    if (print && edition.projectFilePrintInfo)
        for (QByteArray TDopPrintInfo::*field : printStrings())
            print->*field = strings.*field;
    return ProjectFileResult::Accepted;
}

ProjectFileResult SaveProjectFile(Project& project, const QString& path, QString* errorText)
{
    EncodeDeviceImage(project);
    const QByteArray bytes =
        BuildProjectFile(project.WriteImage, project.edition(), DigestInitFromSettings(), &project.PrintInfo);
    const QString why = SaveWholeFile(path, bytes);
    if (why.isEmpty())
        return ProjectFileResult::Accepted;
    if (errorText)
        *errorText = why;
    return ProjectFileResult::WriteError;
}

ProjectFileResult LoadProjectFile(Project& project, const QString& path)
{
    if (!fileExists(path))
        return ProjectFileResult::NotFound;
    QFile file(path);
    if (file.size() <= kMaxRefusedProjectFileSize)
        return ProjectFileResult::FalseFormat;
    if (!file.open(QIODevice::ReadOnly))
        return ProjectFileResult::FalseFormat;
    const Edition& e = project.edition();
    // Only what the format holds is read: the header, the image, the digest
    // and the print-information strings of the editions that store them.
    const QByteArray bytes = file.read(maxProjectFileBytes(e));
    if (file.error() != QFileDevice::NoError)
        return ProjectFileResult::FalseFormat;
    file.close();

    QByteArray image;
    TDopPrintInfo print = project.PrintInfo;
    const ProjectFileResult result = ParseProjectFile(bytes, e, DigestInitFromSettings(), &image, &print);
    if (result != ProjectFileResult::Accepted)
        return result;
    project.ReadImage = image;
    project.PrintInfo = print;
    DecodeDeviceImage(project);
    return ProjectFileResult::Accepted;
}

ProjectFileResult LoadOldProjectFile(Project& project, const QString& path)
{
    if (!fileExists(path))
        return ProjectFileResult::NotFound;
    const Edition& e = project.edition();
    const int n = std::min(e.rawImageFileSize, e.imageSize);
    QFile file(path);
    if (n <= 0 || file.size() < n)
        return ProjectFileResult::FalseFormat;
    if (!file.open(QIODevice::ReadOnly))
        return ProjectFileResult::FalseFormat;
    const QByteArray head = file.read(n);
    if (head.size() != n)
        return ProjectFileResult::FalseFormat;
    // Up to four trailing bytes belong to the format and are ignored.
    file.close();

    QByteArray image = EncodeDeviceImage(project.Info, e);
    image.replace(0, n, head);
    project.ReadImage = image;
    DecodeDeviceImage(project);
    return ProjectFileResult::Accepted;
}
