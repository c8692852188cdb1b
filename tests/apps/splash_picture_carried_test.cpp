// Each program as delivered carries the splash picture of its own edition,
// uncompressed, so that its splash shows before the program loads a font.
#include "core/edition.h"
#include "series/editions/fw503/series503_edition.h"
#include "series/editions/fw61x/series61_edition.h"
#include "series/editions/fw82x/series82_edition.h"
#include "series/series_edition.h"
#include "shell/splash_picture.h"

#include <gtest/gtest.h>

#include <QFile>

TEST(DeliveredProgramFiles, EachCarriesTheSplashPictureOfItsEdition)
{
    const struct {
        const char* path;
        const Edition& (*edition)();
    } programs[] = {
        {TARVELON_PROGRAM_3470, &MultilingualEdition}, {TARVELON_PROGRAM_72X, &Series72Edition},
        {TARVELON_PROGRAM_61X, &Series61Edition},      {TARVELON_PROGRAM_503, &Series503Edition},
        {TARVELON_PROGRAM_82X, &Series82Edition},
    };
    for (const auto& program : programs) {
        SCOPED_TRACE(program.path);
        QFile file(QString::fromUtf8(program.path));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.errorString().toStdString();
        const QByteArray binary = file.readAll();
        const QByteArray own = SplashPictureBytes(PaintSplashPicture(SplashTextsOf(program.edition())));
        EXPECT_TRUE(binary.contains(own));
    }
}
