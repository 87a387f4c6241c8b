// The boxes one tick hands the X server: one request for the bounding box where that box is not
// much larger than the region, the region's own boxes where it would be; always all of the
// region, and on a platform that is no X11 there is no presenter at all.
#include "RegionArea.h"
#include "X11ShmPresenter.h"

#include <QGuiApplication>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

struct TPutCase {
    const char* What;
    QRegion Region;
    bool OneBox;  // whether the put is the bounding box alone
};

TEST(X11ShmPresenterTest, OneTicksPutIsItsBoundingBoxOnlyWhereThatIsNotMuchLargerThanTheRegion)
{
    const TPutCase cases[] = {
        {"nothing", QRegion(), false},
        {"one box", QRegion(10, 20, 30, 40), true},
        {"a weapon and where it was, overlapping", QRegion(100, 100, 64, 64) + QRegion(110, 104, 64, 64), true},
        {"two boxes side by side", QRegion(0, 0, 50, 20) + QRegion(50, 0, 50, 20), true},
        {"the weapon and the score far apart", QRegion(400, 300, 64, 64) + QRegion(1800, 0, 120, 60), false},
        {"a box and one that fills a third of the bounds", QRegion(0, 0, 100, 100) + QRegion(0, 100, 50, 100), true},
        {"an L that leaves half the bounds out", QRegion(0, 0, 100, 10) + QRegion(0, 10, 10, 90), false},
    };
    for (const TPutCase& c : cases) {
        SCOPED_TRACE(c.What);
        const QRegion put = TX11ShmPresenter::PutBoxes(c.Region);
        EXPECT_TRUE((c.Region - put).isEmpty()) << "the put leaves part of the region out";
        if (c.OneBox) {
            EXPECT_EQ(put, QRegion(c.Region.boundingRect()));
            EXPECT_LE(AreaOf(put) * 2, AreaOf(c.Region) * 3);
        } else {
            EXPECT_EQ(put, c.Region);
        }
    }
}

TEST(X11ShmPresenterTest, AWindowOffX11HasNoPresenter)
{
    ASSERT_NE(QGuiApplication::platformName(), QLatin1String("xcb"));
    QWindow window;
    window.resize(64, 48);
    EXPECT_EQ(TX11ShmPresenter::ForWindow(window), nullptr);
}

} // namespace
