/*
 * Maps tree node kinds to numeric help contexts, and opens help files through the desktop's
 * default handler for their type. For an HTML file, a context becomes the URL fragment
 * "context-<n>". Any other file type, and the topic finder and contents requests, open the file as
 * it is.
 */
#include "shell/help_service.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

int HelpContextForNodeKind(int nodeKind)
{
    switch (nodeKind) {
    case 0: return 10;   // Info
    case 2: return 100;  // Input
    case 5: return 120;  // Time
    case 7: return 130;  // InReport
    case 8: return 90;   // Pin
    case 9: return 180;  // Phone
    case 10: return 220; // SMS_Text
    case 15: return 110; // Signal
    case 43: return 210; // SMSCentre
    case 44: return 20;  // PrintInfo_Rep
    case 45: return 30;  // PrintInfoSNum
    case 46: return 60;  // PrintInfoPwSuppl
    case 47: return 80;  // PrintInfoComment
    case 48: return 50;  // PrintInfoSIMPh
    case 49: return 40;  // PrintInfoRegNum
    case 50: return 70;  // PrintFWareVersion
    // Kinds not listed here return -1, which callers take as "open the topic finder".
    default: return -1;
    }
}

namespace {

bool openFile(const QString& file, const QString& fragment)
{
    const QFileInfo fi(file);
    // An empty name, a folder or a missing file fails before the desktop is asked, so callers can
    // report it.
    if (file.isEmpty() || !fi.isFile())
        return false;
    QUrl url = QUrl::fromLocalFile(fi.absoluteFilePath());
    const QString suffix = fi.suffix().toLower();
    // The suffix is lower-cased first, so "HELP.HTM" also gets the fragment. Other types ignore
    // the context.
    if (!fragment.isEmpty() && (suffix == QLatin1String("html") || suffix == QLatin1String("htm")))
        url.setFragment(fragment);
    return QDesktopServices::openUrl(url);
}

} // namespace

bool DesktopHelpService::showContext(const QString& file, int context)
{
    // For context 100 and "help.html" the URL is the file's absolute path with "#context-100".
    return openFile(file, QStringLiteral("context-%1").arg(context));
}

bool DesktopHelpService::showTopicFinder(const QString& file)
{
    // The topic finder and the contents both open the file without a fragment.
    return openFile(file, QString());
}

bool DesktopHelpService::showContents(const QString& file)
{
    return openFile(file, QString());
}
