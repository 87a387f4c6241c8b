#include "GameField.h"

#include "FieldScreens.h"
#include "Random.h"
#include "SpriteTypes.h"
#include "SpritesData.h"

#include <array>
#include <utility>

TGameField* GameField = nullptr;

namespace {

constexpr int32_t MoveCount = 10;
constexpr int32_t IconOpacity = 200;
constexpr int32_t BlastBonus = 10000;
constexpr int32_t BlastPauseTicks = 80;

TDirectDrawSurface& Back()
{
    return GameHost->DXDraw.Surface;
}

const TPictureCollectionItem& Picture(int32_t index)
{
    return GameHost->ImageList.Items(index);
}

// The top-left corner of the box of size (w, h) around picture `frame` drawn at (x, y).
QPoint BoxCorner(int32_t x, int32_t y, int32_t w, int32_t h, int32_t frame)
{
    const TPictureCollectionItem& p = Picture(frame);
    return QPoint(x - HalfOf(w, p.PatternWidth()), y - HalfOf(h, p.PatternHeight()));
}

QPoint InsectBox(const TSpriteInsect& insect)
{
    return BoxCorner(insect.PosX, insect.PosY, insect.BgSize, insect.BgSize, insect.Frame);
}

QPoint AdditionBox(const TAdditionSprite& addition)
{
    return BoxCorner(addition.PosX, addition.PosY, addition.Background.Width(), addition.Background.Height(),
                     addition.Frame);
}

QPoint WeaponBox(const TWeapon& weapon)
{
    return BoxCorner(weapon.PosX, weapon.PosY, static_cast<int32_t>(weapon.BoxWidth),
                     static_cast<int32_t>(weapon.BoxHeight), weapon.Frame);
}

// A banner's corner: at the top of the start monitor, in its middle.
QPoint BannerCorner(int32_t width)
{
    const QRect home = HomeScreen();
    return QPoint(home.x() + (home.width() >> 1) - (width >> 1), home.y());
}

TSpriteInsect* CreateInsect(TInsectKind kind)
{
    TDXSpriteEngine* engine = &GameHost->DXSpriteEngine1;
    switch (kind) {
    case TInsectKind::Ant: return new TAnt(engine);
    case TInsectKind::Fly: return new TFly(engine);
    case TInsectKind::Gbug: return new TGbug(engine);
    case TInsectKind::GreenFly: return new TGreenFly(engine);
    case TInsectKind::BlueFly: return new TBlueFly(engine);
    case TInsectKind::JumpIns: return new TJumpIns(engine);
    case TInsectKind::Colorado: return new TColorado(engine);
    case TInsectKind::Cockroach: break;
    }
    // The cockroach, as any number past the kinds would be.
    return new TCockroach(engine);
}

}  // namespace

void SaveBox(TDirectDrawSurface& box, QPoint corner)
{
    box.Draw(0, 0, QRect(corner, box.ClientRect().size()), Back());
}

TGameField::TGameField()
{
    ResetLevel();
}

TGameField::~TGameField()
{
    const auto release = [](auto*& object) {
        delete object;
        object = nullptr;
    };
    for (TSpriteInsect*& insect : Insects)
        release(insect);
    // The field owns its additions and its banner too: freeing them here keeps a program end
    // from leaving them behind.
    for (TAdditionSprite*& addition : Additions)
        release(addition);
    release(Message);
    release(WpTruthPaper);
    release(WpDichlophos);
    release(WpFlyTerminator);
    release(WpHammer);
    release(WpPistol);
    release(WpGrenade);
    release(WpRedButton);
    release(WpExplosion);
    Weapon = nullptr;
    release(PanelScore);
}

void TGameField::ResetLevel()
{
    Variety = 1;
    PauseTicks = 0;
    LevelPoints = 0;
    SelectRequest = false;
    AnnouncePending = false;
    MaxInsects = 1;
    CycleRequest = false;
    ShowWeaponIcon = true;
    MouseDown = false;
}

void TGameField::RunCycle()
{
    if (PauseTicks > 0) {
        --PauseTicks;
        return;
    }
    InsectPass();
    AdditionPass();
    if (InsectCount < MaxInsects)
        SpawnInsect();
    // A weapon, icon or score drawn again as it stands keeps its box: these restores may wait.
    RestoreWeaponBackground(TRestore::MayWait);
    RestoreIconArea();
    PanelScore->RestoreBackground(TRestore::MayWait);
    Weapon->RestoreCounter();
    if (CycleRequest)
        SwitchWeapon(true);
    else if (SelectRequest)
        SwitchWeapon(false);
    RestoreBanner();
    GameHost->DXSpriteEngine1.Move(MoveCount);
    ReloadDesktop();
    DrawFrame();
}

void TGameField::InsectPass()
{
    for (int32_t i = 0; i < 256; ++i) {
        TSpriteInsect*& insect = Insects[i];
        if (insect == nullptr)
            FreeInsectSlot = static_cast<uint8_t>(i);
        else if (insect->Death->Fade < 1) {
            delete insect;
            insect = nullptr;
        } else
            RestoreInsectBackground(insect);
    }
}

void TGameField::AdditionPass()
{
    for (int32_t i = 0; i < 256; ++i) {
        TAdditionSprite*& addition = Additions[i];
        if (addition == nullptr) {
            FreeAdditionSlot = static_cast<uint8_t>(i);
            continue;
        }
        RestoreAdditionBackground(addition);
        addition->TickMove(MoveCount);
        if (!addition->Active && addition->Seen) {
            delete addition;
            addition = nullptr;
        } else
            addition->Seen = true;
    }
}

void TGameField::RestoreIconArea()
{
    if (Weapon->IconSaved)
        FIconDraw.Restore(Back(), HomeScreen().topLeft(), Weapon->IconBackground, TRestore::MayWait);
    else
        Weapon->IconSaved = true;
}

void TGameField::RestoreBanner()
{
    if (Message == nullptr)
        return;
    if (!Message->BackgroundSaved) {
        Message->BackgroundSaved = true;
        return;
    }
    const QPoint corner = BannerCorner(Message->Width);
    Back().DrawTransparent(corner.x(), corner.y(), Message->Background);
    if (Message->Alpha == 0) {
        delete Message;
        Message = nullptr;
    }
}

// The clean desktop is kept from the capture, not read back from "screen.bmp": nothing that
// stands under that name now can take its place, and there is no load to fail.
void TGameField::ReloadDesktop()
{
    if (!ReloadBackground)
        return;
    Back().Draw(0, 0, GameHost->Desktop);
    BlastDone = false;
    ReloadBackground = false;
}

void TGameField::RestoreInsectBackground(TSpriteInsect* insect)
{
    const QPoint box = InsectBox(*insect);
    Back().Draw(box.x(), box.y(), insect->Background);
}

void TGameField::RestoreAdditionBackground(TAdditionSprite* addition)
{
    const QPoint box = AdditionBox(*addition);
    Back().Draw(box.x(), box.y(), addition->Background);
}

void TGameField::RestoreWeaponBackground(TRestore when)
{
    if (SkipWeaponRestore) {
        SkipWeaponRestore = false;
        return;
    }
    if (Weapon != nullptr) {
        FWeaponDraw.Restore(Back(), WeaponBox(*Weapon), Weapon->Background, when);
        Weapon->RestoreOverlay();
        return;
    }
    // The first tick: the arsenal, with the rolled newspaper created last and so current.
    for (TWeaponKind kind : CreationOrder)
        CreateWeapon(KindNumber(kind));
    PanelScore = new TPanelScore;
    PanelScore->SetScore(0);
}

void TGameField::SpawnInsect()
{
    ++InsectCount;
    Insects[FreeInsectSlot] = CreateInsect(static_cast<TInsectKind>(Random(Variety)));
    ReorderSlots();
}

void TGameField::ReorderSlots()
{
    // Insects in flight move to higher slots, so they are drawn over crawling ones. Whether a
    // slot's insect flies is looked up once and travels with it.
    std::array<bool, 256> flying;
    for (int32_t k = 0; k < 256; ++k)
        flying[k] = Insects[k] != nullptr && Insects[k]->InFlight();
    for (int32_t i = 0; i <= 254; ++i)
        for (int32_t j = 1; j <= 255; ++j)
            if (Insects[i] != nullptr && flying[j]) {
                std::swap(Insects[i], Insects[j]);
                std::swap(flying[i], flying[j]);
            }
}

void TGameField::DrawFrame()
{
    SaveBoxes();
    DrawInsects();
    if (AdditionCount > 0)
        DrawAdditions();
    DrawWeapon();
    PanelScore->Draw();
    DrawBanner();
    GameHost->DXDraw.Flip();
}

void TGameField::SaveBoxes()
{
    for (TSpriteInsect* insect : Insects)
        if (insect != nullptr)
            SaveBox(insect->Background, InsectBox(*insect));
    if (AdditionCount > 0)
        for (TAdditionSprite* addition : Additions)
            if (addition != nullptr)
                SaveBox(addition->Background, AdditionBox(*addition));
    SaveWeaponBackgrounds();
    if (Message != nullptr)
        SaveBox(Message->Background, BannerCorner(Message->Width));
    PanelScore->SaveBackground();
}

void TGameField::SaveWeaponBackgrounds()
{
    Weapon->TickMove(MoveCount);
    // The move may have made another weapon current (the grenade hands over to its explosion).
    FWeaponDraw.Save(Back(), WeaponBox(*Weapon), Weapon->Background);
    Weapon->SaveOverlays();
    FIconDraw.Save(Back(), HomeScreen().topLeft(), Weapon->IconBackground);
}

void TGameField::DrawInsects()
{
    for (TSpriteInsect* insect : Insects) {
        if (insect == nullptr)
            continue;
        const TPictureCollectionItem& frame = Picture(insect->Frame);
        const int32_t pw = frame.PatternWidth();
        const int32_t ph = frame.PatternHeight();
        const TPictureCollectionItem& shown = insect->IsDying() ? Picture(insect->Death->Picture) : frame;
        insect->Drawn.DrawRotateAlpha(Back(), shown, insect->PosX + (pw >> 1), insect->PosY + (ph >> 1), pw, ph, 0,
                                      0.5, 0.5, insect->Heading, insect->Death->Fade);
    }
}

void TGameField::DrawAdditions()
{
    for (TAdditionSprite* addition : Additions) {
        if (addition == nullptr)
            continue;
        const TPictureCollectionItem& frame = Picture(addition->Frame);
        frame.StretchDrawAlpha(Back(), QRect(addition->PosX, addition->PosY, frame.PatternWidth(), frame.PatternHeight()),
                               0, addition->Alpha);
        // The mask is what the collision test sees: the frame just drawn, on white.
        TDirectDrawSurface& mask = addition->MaskPicture().PatternSurface(0);
        mask.Fill(0xFFFFFF);
        frame.Draw(mask, 0, 0, 0);
    }
}

void TGameField::DrawWeapon()
{
    const TPictureCollectionItem& frame = Picture(Weapon->Frame);
    const int32_t pw = frame.PatternWidth();
    const int32_t ph = frame.PatternHeight();
    FWeaponDraw.DrawRotate(Back(), frame, Weapon->PosX + (pw >> 1), Weapon->PosY + (ph >> 1), pw, ph, 0, 0.5, 0.5,
                           Weapon->Heading);
    const TPictureCollectionItem& icon = Picture(Weapon->IconPicture);
    if (ShowWeaponIcon)
        FIconDraw.StretchDrawAlpha(Back(), icon,
                                   QRect(HomeScreen().topLeft(), QSize(icon.PatternWidth(), icon.PatternHeight())), 0,
                                   IconOpacity);
    else
        ShowWeaponIcon = true;
    Weapon->DrawOverlays();
    // The collision test sees the weapon as drawn; the mask is drawn when a check first reads it.
    Weapon->MaskPicture().RedrawLater([&frame, heading = Weapon->Heading](TDirectDrawSurface& mask) {
        const int32_t w = frame.PatternWidth();
        const int32_t h = frame.PatternHeight();
        mask.Fill(0xFFFFFF);
        frame.DrawRotate(mask, w >> 1, h >> 1, w, h, 0, 0.5, 0.5, heading);
    });
}

void TGameField::DrawBanner()
{
    if (Message == nullptr)
        return;
    Picture(Message->Picture)
        .StretchDrawAlpha(Back(), QRect(BannerCorner(Message->Width), QSize(Message->Width, Message->Height)), 0,
                          Message->Alpha);
    Message->Alpha = static_cast<uint8_t>(Message->Alpha - 3);
}

void TGameField::Pause()
{
    if (Paused)
        return;
    Paused = true;
    // The hiss of a spray would go on, and the button held is no longer known to be held.
    GameHost->DXWaveList.StopLooped();
    MouseDown = false;
    const TPictureCollectionItem& banner = GameHost->ImageList.Find(PausePicture);
    FPauseCorner = BannerCorner(banner.PatternWidth());
    FPauseBackground.SetSize(banner.PatternWidth(), banner.PatternHeight());
    SaveBox(FPauseBackground, FPauseCorner);
    banner.StretchDrawAlpha(Back(), QRect(FPauseCorner, FPauseBackground.ClientRect().size()), 0, 255);
    GameHost->DXDraw.Flip();
}

void TGameField::Resume()
{
    if (!Paused)
        return;
    Paused = false;
    Back().Draw(FPauseCorner.x(), FPauseCorner.y(), FPauseBackground);
    FPauseBackground = TDirectDrawSurface();
    GameHost->DXDraw.Flip();
}

void TGameField::RedButtonBlast()
{
    RestoreWeaponBackground();
    Picture(Pictures::Blast.First).Draw(Back(), Weapon->PosX, Weapon->PosY, 0);
    GameHost->DXDraw.Flip();
    GameHost->PauseMusic();
    GameHost->PlaySound(Sounds::RedButton.Name);
    BlastDone = true;
    FFading = true;
    FNewGameDuringFade = false;
    GreyFade();
    FFading = false;
    if (FNewGameDuringFade) {
        // Esc and play on the start window while the screen greyed: the new game has cleared
        // the field and keeps no blast. The rest of this tick saves every box afresh, so the
        // next tick may restore them.
        SkipWeaponRestore = false;
        Weapon->IconSaved = true;
        return;
    }
    for (TSpriteInsect*& insect : Insects) {
        if (insect == nullptr)
            continue;
        PanelScore->SetScore(PanelScore->GetScore() + insect->GetHealth());
        delete insect;
        insect = nullptr;
    }
    PanelScore->SetScore(PanelScore->GetScore() + BlastBonus);
    LevelPoints = 0;
    Variety = 1;
    MaxInsects = 1;
    InsectCount = 0;
    FreeAdditionSlot = 0;
    PauseTicks = BlastPauseTicks;
    GameHost->PlayMusic();
}

void TGameField::GreyFade()
{
    uint8_t level = 255;
    uint8_t flips = 0;
    while (level >= 150 && !ShutDownRequested && !FNewGameDuringFade) {
        if (GameHost->DXDraw.CanDraw()) {
            Back().Fill(0x010101u * level);
            GameHost->DXDraw.Flip();
            GameHost->WaitForVerticalBlank();
            if (flips > FadeHold) {
                --level;
                flips = 0;
                if (level == 200)
                    FadeHold = 0;
            } else
                ++flips;
        }
        GameHost->ProcessMessages();
    }
}

void TGameField::ClearField()
{
    for (TSpriteInsect* insect : Insects) {
        if (insect == nullptr)
            continue;
        insect->SetHealth(-1);
        insect->Death->Fade = 1;
    }
    PanelScore->RestoreBackground();
    PanelScore->SetScore(0);
    // The counter of the weapon left in hand goes like its icon, or it would be saved into the
    // next weapon's icon background for good.
    Weapon->RestoreCounter();
    for (TWeaponKind kind : ClearedWeapons) {
        TWeapon* weapon = WeaponOfKind(KindNumber(kind));
        weapon->Earned = false;
        weapon->SetUnlockPoints(0);
    }
    CancelStrikes();
}

void TGameField::NewGame()
{
    ClearField();
    ResetLevel();
    SelectWeapon(TWeaponKind::TruthPaper);
    Weapon->IconSaved = false;
    LevelPoints = 0;
    PanelScore->SetScore(0);
    SkipWeaponRestore = true;
    // Over the clean desktop, as the first game: no hole or grey of the last game stays.
    ReloadBackground = true;
}

void TGameField::PutWeaponAway()
{
    RestoreWeaponBackground();
    Weapon->PosX = ScreenWidth;
    Weapon->PosY = ScreenHeight;
}

// A new game starts clean: no swing, spray, throw, red-button countdown or blast of the old game
// goes on, and no cloud stays.
void TGameField::CancelStrikes()
{
    // A blast that has had its effect costs its charge, though the strike's last step, which
    // spends it, never comes; one cut short in its fade keeps nothing of the blast.
    if (WpRedButton->Blasted() && !FFading)
        WpRedButton->SpendCharge();
    for (uint8_t kind = 0; kind < WeaponKindCount; ++kind) {
        TWeapon* weapon = WeaponOfKind(kind);
        weapon->StrikeRequest = false;
        weapon->Frame = weapon->RangeFirst;
        weapon->FrameWait = 0;
    }
    WpExplosion->Collisioned = false;
    if (TAdditionSprite* cloud = Additions[WpDichlophos->GasSlot])
        cloud->Active = false;
    if (FFading)
        FNewGameDuringFade = true;
}
