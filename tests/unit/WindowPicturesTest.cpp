// The window pictures and the help file that the data tool leaves in the build folder: every file
// the windows load is there at its size, the resource list names exactly these files, the
// background is a JPEG that libjpeg reads, the pictures drawn over others are transparent around
// their shapes, and the help is UTF-8 HTML whose sections the help browser can jump to.
#include "Collections.h"
#include "Language.h"
#include "WindowPicturePath.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cstdio>  // jpeglib.h needs FILE
#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The tests read the files written to the data folder and hold them against the tables below,
// without changing anything. One table gives the scale-1 sizes and the kind of transparency,
// another the pictures that also exist at larger scales and, where they carry words, in English.
// The size, scale and resource list tests share these tables, so a picture added to the folder has
// to be entered here too. The background has checks of its own through libjpeg, and the help file
// is checked both as raw HTML and as the document that Qt makes of it.
QString DataFolder()
{
    // An unset variable and an empty one both come back empty, and then the data is looked for in
    // the current directory.
    const QByteArray data = qgetenv("SKITTERS_DATA");
    return data.isEmpty() ? QStringLiteral(".") : QString::fromLocal8Bit(data);
}

QString PictureFolder() { return DataFolder() + "/winpics"; }

// How a picture meets what lies under it.
enum class TEdge {
    Button,  // transparent corners around an opaque face
    Shape,   // transparent background, an opaque shape somewhere
    Any,     // the about window's text pictures: only the size matters
};

struct TPictureCase {
    const char* Path;
    int Width;
    int Height;
    TEdge Edge;
};

// Sizes at scale 1. The background is left out because a JPEG has no transparency to check; SizeOf
// and the resource list test add it separately.
const TPictureCase Pictures[] = {
    {"start/play.png", 185, 41, TEdge::Button},
    {"start/sound.png", 105, 41, TEdge::Button},
    {"start/heroes.png", 105, 41, TEdge::Button},
    {"start/about.png", 105, 41, TEdge::Button},
    {"start/quit.png", 105, 41, TEdge::Button},
    {"start/help.png", 161, 33, TEdge::Button},
    {"start/continue.png", 161, 33, TEdge::Button},
    {"about/image1.png", 381, 60, TEdge::Shape},
    {"about/image2.png", 120, 132, TEdge::Any},
    {"about/image3.png", 253, 64, TEdge::Any},
    {"about/image4.png", 253, 64, TEdge::Any},
    {"about/image5.png", 281, 33, TEdge::Shape},
    {"about/image6.png", 40, 40, TEdge::Shape},
    {"sound/sound.png", 41, 33, TEdge::Shape},
    {"sound/music.png", 25, 49, TEdge::Shape},
    {"heroes/newhero.png", 16, 16, TEdge::Shape},
    {"icon/skitters-16.png", 16, 16, TEdge::Shape},
    {"icon/skitters-22.png", 22, 22, TEdge::Shape},
    {"icon/skitters-24.png", 24, 24, TEdge::Shape},
    {"icon/skitters-32.png", 32, 32, TEdge::Shape},
    {"icon/skitters-48.png", 48, 48, TEdge::Shape},
    {"icon/skitters-64.png", 64, 64, TEdge::Shape},
    {"icon/skitters-128.png", 128, 128, TEdge::Shape},
    {"icon/skitters-256.png", 256, 256, TEdge::Shape},
};

const char Background[] = "start/background.jpg";

const QSize BackgroundSize(402, 359);

// The scale-1 size of a window picture.
QSize SizeOf(const char* path)
{
    // The string_view makes this a comparison of the characters; comparing the bare pointers would
    // depend on where the literals are stored.
    if (std::string_view(path) == Background)
        return BackgroundSize;
    for (const TPictureCase& item : Pictures)
        if (std::string_view(path) == item.Path)
            return QSize(item.Width, item.Height);
    // A function that returns a value cannot use FAIL, so the failure is recorded and an invalid
    // size returned, which then matches no loaded picture either.
    ADD_FAILURE() << path << " has no size of its own";
    return QSize();
}

// The start and about windows' pictures, drawn for every screen scale; those with words in every
// language.
struct TScaledCase {
    const char* Path;
    bool Words;
};

// Pictures missing here, such as the icons and those of the sound window, exist in one size and
// one language. Words set to true means a second, English file at every scale.
const TScaledCase ScaledPictures[] = {
    {Background, false},
    {"start/play.png", true},
    {"start/sound.png", true},
    {"start/heroes.png", true},
    {"start/about.png", true},
    {"start/quit.png", true},
    {"start/help.png", true},
    {"start/continue.png", true},
    {"about/image1.png", false},
    {"about/image2.png", false},
    {"about/image3.png", true},
    {"about/image4.png", true},
    {"about/image5.png", true},
    {"about/image6.png", false},
};

// Every start and about picture is there at every scale at that many times its size, and those
// with words in English as large as in Russian and not the same picture.
TEST(WindowPicturesTest, StartAndAboutPicturesAtEveryScaleAndInEveryLanguage)
{
    for (const TScaledCase& item : ScaledPictures)
        for (int scale = 1; scale <= MaxPictureScale; ++scale) {
            SCOPED_TRACE(std::string(item.Path) + " at scale " + std::to_string(scale));
            const QImage russian(PictureFolder() + "/" + WindowPicturePath(item.Path, scale, TLanguage::Russian));
            ASSERT_FALSE(russian.isNull());
            // The play button, 185 by 41, must be 370 by 82 at scale 2.
            EXPECT_EQ(russian.size(), SizeOf(item.Path) * scale);
            const QString englishPath = PictureFolder() + "/" + WindowPicturePath(item.Path, scale, TLanguage::English);
            if (!item.Words) {
                EXPECT_FALSE(QFile::exists(englishPath)) << "a picture without words lies once";
                continue;
            }
            const QImage english(englishPath);
            ASSERT_FALSE(english.isNull());
            EXPECT_EQ(english.size(), russian.size());
            // Both pictures are brought to one pixel format first, so that a mere difference in
            // how they are stored does not pass for a different picture.
            EXPECT_NE(english.convertToFormat(QImage::Format_ARGB32), russian.convertToFormat(QImage::Format_ARGB32));
        }
}

// A picture drawn for scale 2 is drawn, not enlarged: shrunk back to scale 1 it is close to the
// scale-1 picture, yet it has detail that the scale-1 picture enlarged does not.
TEST(WindowPicturesTest, PicturesAtScale2AreDrawnNotEnlarged)
{
    for (const TScaledCase& item : ScaledPictures) {
        SCOPED_TRACE(item.Path);
        const QImage one = QImage(PictureFolder() + "/" + item.Path).convertToFormat(QImage::Format_ARGB32);
        const QImage two =
            QImage(PictureFolder() + "/" + WindowPicturePath(item.Path, 2, TLanguage::Russian)).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(one.isNull());
        // The size must be right before the pixels are compared, because the comparison below
        // walks both pictures by the measures of the first.
        ASSERT_EQ(two.size(), one.size() * 2);
        // The fast transformation repeats pixels, so this is what a plain enlargement to 2 by 2
        // blocks would look like. The smooth one below averages instead, which is the fair way
        // back to scale 1.
        const QImage enlarged = one.scaled(two.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const QImage shrunk = two.scaled(one.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        auto meanDifference = [](const QImage& a, const QImage& b) {
            double sum = 0;
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x) {
                    const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                    // The differences of the four channels are added up for each pixel: one that
                    // is off by 4 in red, green and blue counts 12. The mean over the picture is
                    // held to the limits below, the upper one for likeness and the lower one for
                    // added detail.
                    sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                           std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
                }
            return sum / (a.width() * a.height());
        };
        EXPECT_LT(meanDifference(shrunk, one), 12.0) << "not the same picture";
        EXPECT_GT(meanDifference(two, enlarged), 1.0) << "the scale-1 picture enlarged";
    }
}

// Counts exact matches, so the half-transparent pixels of a smoothed edge do not count as opaque
// when 255 is asked for.
int CountAlpha(const QImage& picture, int alpha)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            count += qAlpha(picture.pixel(x, y)) == alpha;
    return count;
}

TEST(WindowPicturesTest, EveryPictureHasItsSizeAndTransparency)
{
    for (const TPictureCase& item : Pictures) {
        SCOPED_TRACE(item.Path);
        const QImage picture(PictureFolder() + "/" + item.Path);
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), QSize(item.Width, item.Height));
        if (item.Edge == TEdge::Any)
            continue;
        // Without an alpha channel every pixel reads as opaque; this stops the test with the real
        // cause before the corner checks fail one by one.
        ASSERT_TRUE(picture.hasAlphaChannel());
        const int right = item.Width - 1;
        const int bottom = item.Height - 1;
        for (const QPoint corner : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)})
            EXPECT_EQ(qAlpha(picture.pixel(corner)), 0) << "corner " << corner.x() << "," << corner.y();
        if (item.Edge == TEdge::Button) {
            // The middle and a point near either end, all at half height: for the play button 92,
            // 30 and 154 across and 20 down. They stay clear of the transparent corners.
            for (const QPoint inside : {QPoint(item.Width / 2, item.Height / 2), QPoint(item.Width / 6, item.Height / 2),
                                        QPoint(item.Width * 5 / 6, item.Height / 2)})
                EXPECT_EQ(qAlpha(picture.pixel(inside)), 255) << "face " << inside.x() << "," << inside.y();
        } else {
            // More than a twentieth of the area must be fully opaque: a 16 by 16 picture has 256
            // pixels, 256 / 20 is 12, so it needs at least 13.
            EXPECT_GT(CountAlpha(picture, 255), item.Width * item.Height / 20) << "no solid shape";
        }
    }
}

// A set of paths as sorted lines, so a failure shows which file is missing or extra.
std::string Listing(const QSet<QString>& paths)
{
    // A QSet has no fixed order, so equal sets could give different texts if they were not sorted.
    QStringList sorted(paths.begin(), paths.end());
    sorted.sort();
    return sorted.join('\n').toStdString();
}

TEST(WindowPicturesTest, ResourceListNamesExactlyTheWrittenFiles)
{
    // Three sets have to agree: the files the list names, the files the tables call for and the
    // files on the disk. Comparing both others with the tables also shows on which side a
    // difference lies.
    QFile qrc(PictureFolder() + "/winpics.qrc");
    ASSERT_TRUE(qrc.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&qrc);
    QStringList listed;
    QString prefix;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"qresource")
            prefix = xml.attributes().value("prefix").toString();
        else if (xml.name() == u"file") {
            EXPECT_EQ(prefix, "/winpics");
            listed << xml.readElementText();
        }
    }
    // The loop also ends at broken XML, so without this check a list cut short would look like one
    // with missing files.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();

    // The tables overlap at scale 1, and the set keeps such a path once. The background is put in
    // by hand because the first table lacks it.
    QSet<QString> expected{Background};
    for (const TPictureCase& item : Pictures)
        expected << item.Path;
    for (const TScaledCase& item : ScaledPictures)
        for (int scale = 1; scale <= MaxPictureScale; ++scale)
            for (const TLanguage language : {TLanguage::Russian, TLanguage::English})
                if (item.Words || language == TLanguage::Russian)
                    expected << WindowPicturePath(item.Path, scale, language);
    QSet<QString> onDisk;
    const QDir folder(QDir(PictureFolder()).absolutePath());
    for (QDirIterator it(folder.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        onDisk << folder.relativeFilePath(it.next());
    // The list lies in the folder it describes but does not name itself.
    onDisk.remove("winpics.qrc");

    // Turning the list into a set hides repeated entries, so the two counts are compared before
    // the contents.
    const QSet<QString> listedOnce(listed.begin(), listed.end());
    EXPECT_EQ(listed.size(), listedOnce.size()) << "a file is listed twice";
    EXPECT_EQ(Listing(listedOnce), Listing(expected));
    EXPECT_EQ(Listing(onDisk), Listing(expected));
}

// The manager must stay the first member: libjpeg hands back a pointer to it, and the error
// handler casts that pointer to the whole structure to find the jump buffer.
struct TJpegFailure {
    jpeg_error_mgr Manager;
    std::jmp_buf Jump;
};

TEST(WindowPicturesTest, BackgroundIsAJpegThatLibjpegDecodes)
{
    QFile file(PictureFolder() + "/" + Background);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();

    jpeg_decompress_struct info{};
    TJpegFailure failure{};
    // The error manager is set before the decompressor is created, because creating it can already
    // report an error through it.
    info.err = jpeg_std_error(&failure.Manager);
    // The standard handler of libjpeg ends the process, which would take all other tests with it.
    // This one must not return to the library either, so it jumps back into the test.
    failure.Manager.error_exit = [](j_common_ptr common) {
        std::longjmp(reinterpret_cast<TJpegFailure*>(common->err)->Jump, 1);
    };
    // Declared ahead of setjmp, because a jump back over the point where the vector is made would
    // skip its destructor.
    std::vector<unsigned char> pixels;
    // The first call returns 0 and decoding goes on; after an error, control comes back here with
    // 1. FAIL leaves the test, so the decompressor is freed before it.
    if (setjmp(failure.Jump)) {
        jpeg_destroy_decompress(&info);
        FAIL() << "libjpeg rejects the background";
    }
    jpeg_create_decompress(&info);
    // The library reads straight from this memory, so the byte array has to live until decoding is
    // over.
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<unsigned long>(bytes.size()));
    ASSERT_EQ(jpeg_read_header(&info, TRUE), JPEG_HEADER_OK);
    // Reading the header sets the default colour space, so the choice has to come after it and
    // before the start. The three bytes a pixel counted on below depend on it.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    EXPECT_EQ(static_cast<int>(info.output_width), BackgroundSize.width());
    EXPECT_EQ(static_cast<int>(info.output_height), BackgroundSize.height());
    // At the expected 402 pixels a row takes 1206 bytes, and the 359 rows together 432954.
    const size_t stride = static_cast<size_t>(info.output_width) * 3;
    pixels.resize(stride * info.output_height);
    while (info.output_scanline < info.output_height) {
        // libjpeg advances output_scanline with the rows it delivers, so it serves both as the
        // place of the next row and as the end of the loop.
        JSAMPROW row = pixels.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);

    // A picture, not a flat fill: the brightness spreads widely over the scene.
    int darkest = 255;
    int brightest = 0;
    for (size_t i = 0; i < pixels.size(); i += 3) {
        const int grey = (pixels[i] + pixels[i + 1] + pixels[i + 2]) / 3;
        darkest = std::min(darkest, grey);
        brightest = std::max(brightest, grey);
    }
    EXPECT_GT(brightest - darkest, 150);
}

// A missing file and one that is not valid UTF-8 both give an empty string, so the caller needs a
// single check for the two.
QString ReadHelp()
{
    QFile file(DataFolder() + "/skithelp.hlp");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoding happens as the result is stored in the QString, so the decoder can be asked
    // about errors only after this line.
    QString text = utf8(file.readAll());
    return utf8.hasError() ? QString() : text;
}

// One row of a help table: the words that must stand together in it.
struct THelpRow {
    const char* Name;
    const char* Value;
};

// A weapon may stand here twice, once with the points that unlock it and once with its ammunition.
// Each pair is searched for by itself, so the two may lie in different tables of the help.
const THelpRow HelpRows[] = {
    {"Муха", "20"},           {"Зелёная муха", "25"},         {"Синяя муха", "40"},
    {"Прыгун", "10"},         {"Муравей", "10"},              {"Клоп", "30"},
    {"Колорадский жук", "35"}, {"Таракан", "55"},
    {"Свёрнутая газета", "с самого начала"}, {"Мухобойка", "больше 50 очков"},
    {"Дихлофос", "больше 150 очков"},        {"Молоток", "больше 300 очков"},
    {"Пистолет", "больше 800 очков"},        {"Граната", "больше 1200 очков"},
    {"Красная кнопка", "больше 3000 очков"}, {"Дихлофос", "99"},
    {"Пистолет", "9 патронов"},              {"Граната", "3 гранаты"},
    {"Красная кнопка", "1 нажатие"},
};

// Each name must be both an anchor in the text and the target of a link to it.
const char* const Sections[] = {"rules", "insects", "levels", "weapons", "controls", "menu", "heroes", "sound"};

TEST(WindowPicturesTest, HelpIsUtf8HtmlWithItsSectionsAndFacts)
{
    const QString help = ReadHelp();
    ASSERT_FALSE(help.isEmpty()) << "skithelp.hlp is missing or not UTF-8";
    EXPECT_TRUE(help.contains("<meta charset=\"utf-8\">"));

    QTextDocument document;
    document.setHtml(help);
    QSet<QString> anchors;
    // Qt keeps anchor names in the character format of the text pieces, so all pieces of all
    // blocks are gone through. This finds the anchors as Qt understood them, not merely as they
    // are written in the HTML.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            for (const QString& name : it.fragment().charFormat().anchorNames())
                anchors << name;
    for (const char* section : Sections) {
        SCOPED_TRACE(section);
        EXPECT_TRUE(anchors.contains(section)) << "no anchor the browser can jump to";
        EXPECT_TRUE(help.contains(QString("href=\"#%1\"").arg(section))) << "not in the contents";
    }

    // Each piece after the first begins with the contents of one table row, so a name and a value
    // found in the same piece belong together.
    const QStringList rows = help.split("<tr>");
    for (const THelpRow& row : HelpRows) {
        SCOPED_TRACE(row.Name);
        // The brackets ask for the name as the whole text of an element, so the plain fly is not
        // found in the row of the green or the blue one.
        const QString name = QString(">%1<").arg(QString::fromUtf8(row.Name));
        const QString value = QString::fromUtf8(row.Value);
        const bool found = std::any_of(rows.begin(), rows.end(), [&](const QString& line) {
            return line.contains(name) && line.contains(value);
        });
        EXPECT_TRUE(found) << "no table row with " << row.Value;
    }

    // The plain text has no tags or attributes, so these words must be among those a reader sees.
    const QString text = document.toPlainText();
    for (const char* word : {"половину", "Esc", "Enter", "F1", "правая", "средняя", "Славные Герои", "ЗВУКИ", "МУЗЫКА"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word), Qt::CaseInsensitive)) << word;
}

}  // namespace
