// The game window's looping effects: leaving the game with Esc or the application losing the
// foreground (which pauses the game) silences the spray's hiss, while one-shot effects play on.
#include "MenuFixture.h"

#include "Collections.h"
#include "GameField.h"
#include "TestWave.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <functional>

namespace {

class MainTest : public testing::Test, protected TMenuWindows {
protected:
    void SetUp() override
    {
        WriteBytes(SettingsFileName, {1, 1});
        MakeStartAndGame();
        MakeSoundAndAbout();
        // A hiss that loops and a long one-shot effect.
        const auto bytes = EncodeWaveCollection({{"gaz", true, MakeWave(500)}, {"grenade", false, MakeWave(22050 * 30)}});
        Game->DXWaveList.LoadFromBytes(bytes.data(), bytes.size());
        GameField = new TGameField;
    }
    void TearDown() override { FreeWindows(); }

    TWorkingDir Dir;
};

struct TPauseCase {
    const char* What;
    std::function<void(TMainForm&)> Pause;
};

const TPauseCase kPauses[] = {
    {"Esc leaves the game",
     [](TMainForm& game) {
         QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QApplication::sendEvent(&game, &esc);
     }},
    {"the application loses the foreground",
     [](TMainForm&) {
         emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
         emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
     }},
};

TEST_F(MainTest, LeavingOrPausingTheGameStopsTheLoopingEffectsOnly)
{
    ASSERT_TRUE(AudioDevice::Open()) << "the dummy sound output is needed";
    TWave& hiss = Game->DXWaveList.Find("gaz");
    TWave& bang = Game->DXWaveList.Find("grenade");
    for (const TPauseCase& c : kPauses) {
        SCOPED_TRACE(c.What);
        Game->show();
        hiss.Play();
        bang.Play();
        GameField->MouseDown = true;
        ASSERT_EQ(hiss.Playing(), 1);
        ASSERT_EQ(bang.Playing(), 1);
        c.Pause(*Game);
        EXPECT_EQ(hiss.Playing(), 0);
        EXPECT_EQ(bang.Playing(), 1);
        EXPECT_FALSE(GameField->MouseDown);
        bang.Stop();
    }
}

}  // namespace
