// The JPEG decoder: the start window's background decodes; what is no JPEG raises, never ends
// the program.
#include "JpegPicture.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

namespace {

QByteArray Background()
{
    const char* data = std::getenv("SKITTERS_DATA");
    const QString folder = data ? QString::fromLocal8Bit(data) : QCoreApplication::applicationDirPath();
    QFile file(folder + "/winpics/start/background.jpg");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return file.readAll();
}

TEST(JpegPictureTest, TheStartBackgroundDecodesAtItsSize)
{
    const QImage picture = DecodeJpeg(Background());
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(402, 359));
    // A real picture, not one flat colour.
    EXPECT_NE(picture.pixel(10, 10), picture.pixel(200, 180));
}

TEST(JpegPictureTest, BytesThatAreNoJpegRaise)
{
    const QByteArray background = Background();
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("not a picture at all"),
        QByteArray("\xFF\xD8\xFF", 3),                  // a start marker and nothing after it
        background.left(40),                            // cut inside the header
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.size());
        EXPECT_THROW(DecodeJpeg(bytes), std::runtime_error);
    }
}

TEST(JpegPictureTest, APictureCutShortStillDecodesAtItsSize)
{
    const QByteArray background = Background();
    const QImage picture = DecodeJpeg(background.left(background.size() / 2));
    EXPECT_EQ(picture.size(), QSize(402, 359));
}

} // namespace
