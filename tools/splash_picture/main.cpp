// Paints the splash picture of one program when the program is built:
//   tarvelon_splash_painter <edition id> <file>
// writes the picture's raw pixels (see shell/splash_picture.h) to <file>.
#include "core/edition.h"
#include "series/editions/fw503/series503_edition.h"
#include "series/editions/fw61x/series61_edition.h"
#include "series/editions/fw82x/series82_edition.h"
#include "series/series_edition.h"
#include "shell/splash_picture.h"

#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char** argv)
{
    // no display is needed to paint into an image
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: tarvelon_splash_painter <edition id> <file>\n");
        return 2;
    }
    const Edition* edition = nullptr;
    for (const Edition* e : {&MultilingualEdition(), &Series72Edition(), &Series61Edition(), &Series503Edition(),
                             &Series82Edition()}) {
        if (e->id == args[1])
            edition = e;
    }
    if (!edition) {
        std::fprintf(stderr, "tarvelon_splash_painter: no program has the edition \"%s\"\n", qPrintable(args[1]));
        return 2;
    }
    QSaveFile file(args[2]);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(SplashPictureBytes(PaintSplashPicture(SplashTextsOf(*edition)))) < 0 || !file.commit()) {
        std::fprintf(stderr, "tarvelon_splash_painter: %s: %s\n", qPrintable(args[2]), qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
