// The catalogue of the game's data, the one place each of these facts is written: the picture
// indexes and ranges of "graphic.trk", the masks with their sizes, the sound effects of "snd.dxw"
// with their loop flags, the weapon and insect kinds with the numbers the game uses, the orders of
// the weapons that matter, and the data files. The game, the data tool (tools/mkdata), the test
// fixtures and the resource check all name from here; CatalogueTest holds the scripts' copies
// (tests/e2e, the CMake lists) to it.
//
// Adding a row:
// - a picture: a row in Pictures with the next free index (PictureCount on), the row in
//   AllPictures, and its drawing in tools/mkdata under that name; the data tool refuses a drawn
//   picture that is not in AllPictures and a catalogued one it did not draw. A picture that carries
//   words is drawn once per language, each a row of its own.
// - a mask: a row in Masks, the row in AllMasks; a sound: a row in Sounds, the row in AllSounds,
//   and its synthesis in tools/mkdata/SoundEffects.cpp.
// - a weapon: a kind in TWeaponKind, its row in WeaponData, its place in the orders below that
//   name it, and its class in SpritesData.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------- pictures, by index

// A run of picture indexes, First to Last; a picture of its own is a run of one.
struct TPictureRange {
    int32_t First;
    int32_t Last;
    constexpr int32_t Count() const { return Last - First + 1; }
    constexpr int32_t At(int32_t i) const { return First + i; }
    constexpr bool Contains(int32_t index) const { return First <= index && index <= Last; }
    constexpr bool operator==(const TPictureRange&) const = default;
};

// A picture's size in the pixels of scale 1.
struct TPictureSize {
    int32_t Width;
    int32_t Height;
};

namespace Pictures {
//                                              first last
// The insects: walking frames, wing strokes and the splat of the dead one.
inline constexpr TPictureRange FlyWalk          {0,   6};
inline constexpr TPictureRange FlyWings         {7,   8};
inline constexpr TPictureRange GreenFlyWalk     {68,  74};
inline constexpr TPictureRange GreenFlyWings    {75,  76};
inline constexpr TPictureRange AntWalk          {77,  83};
inline constexpr TPictureRange BlueFlyWalk      {85,  91};
inline constexpr TPictureRange BlueFlyWings     {92,  93};
inline constexpr TPictureRange GbugWalk         {95,  101};
inline constexpr TPictureRange JumperWalk       {103, 104};
inline constexpr TPictureRange ColoradoWalk     {106, 112};
inline constexpr TPictureRange CockroachWalk    {114, 120};
inline constexpr TPictureRange FlyDeath         {128, 128};
inline constexpr TPictureRange AntDeath         {129, 129};
inline constexpr TPictureRange GreenFlyDeath    {130, 130};
inline constexpr TPictureRange BlueFlyDeath     {131, 131};
inline constexpr TPictureRange GbugDeath        {132, 132};
inline constexpr TPictureRange JumperDeath      {133, 133};
inline constexpr TPictureRange ColoradoDeath    {134, 134};
inline constexpr TPictureRange CockroachDeath   {135, 135};
// The weapons: the frames of the strike, the icon of the top-left corner, the banner that
// announces it; the sight is the pistol's, the gas cloud the spray's, the blast the red button's,
// and the grenade's icon is the explosion's too.
inline constexpr TPictureRange NewspaperFrames  {10,  13};
inline constexpr TPictureRange NewspaperIcon    {15,  15};
inline constexpr TPictureRange SwatterBanner    {27,  27};
inline constexpr TPictureRange SprayBanner      {28,  28};
inline constexpr TPictureRange HammerBanner     {29,  29};
inline constexpr TPictureRange PistolBanner     {30,  30};
inline constexpr TPictureRange GrenadeBanner    {31,  31};
inline constexpr TPictureRange RedButtonBanner  {32,  32};
inline constexpr TPictureRange PistolFrame      {35,  35};
inline constexpr TPictureRange Sight            {36,  36};
inline constexpr TPictureRange GrenadeFrame     {38,  38};
inline constexpr TPictureRange PistolIcon       {39,  39};
inline constexpr TPictureRange GrenadeIcon      {40,  40};
inline constexpr TPictureRange ExplosionFrames  {42,  44};
inline constexpr TPictureRange HammerFrames     {46,  49};
inline constexpr TPictureRange HammerIcon       {50,  50};
inline constexpr TPictureRange SwatterFrames    {52,  55};
inline constexpr TPictureRange SwatterIcon      {56,  56};
inline constexpr TPictureRange SprayFrames      {58,  59};
inline constexpr TPictureRange SprayIcon        {60,  60};
inline constexpr TPictureRange GasCloud         {61,  65};
inline constexpr TPictureRange RedButtonFrames  {122, 124};
inline constexpr TPictureRange RedButtonIcon    {125, 125};
inline constexpr TPictureRange Blast            {127, 127};
// The score panel.
inline constexpr TPictureRange Digits           {16,  25};  // 0 to 9
inline constexpr TPictureRange Minus            {26,  26};
}  // namespace Pictures

// Every picture the game draws by index, for the resource check and the data tool.
inline constexpr TPictureRange AllPictures[] = {
    Pictures::FlyWalk,         Pictures::FlyWings,        Pictures::GreenFlyWalk,    Pictures::GreenFlyWings,
    Pictures::AntWalk,         Pictures::BlueFlyWalk,     Pictures::BlueFlyWings,    Pictures::GbugWalk,
    Pictures::JumperWalk,      Pictures::ColoradoWalk,    Pictures::CockroachWalk,   Pictures::FlyDeath,
    Pictures::AntDeath,        Pictures::GreenFlyDeath,   Pictures::BlueFlyDeath,    Pictures::GbugDeath,
    Pictures::JumperDeath,     Pictures::ColoradoDeath,   Pictures::CockroachDeath,  Pictures::NewspaperFrames,
    Pictures::NewspaperIcon,   Pictures::SwatterBanner,   Pictures::SprayBanner,     Pictures::HammerBanner,
    Pictures::PistolBanner,    Pictures::GrenadeBanner,   Pictures::RedButtonBanner, Pictures::PistolFrame,
    Pictures::Sight,           Pictures::GrenadeFrame,    Pictures::PistolIcon,      Pictures::GrenadeIcon,
    Pictures::ExplosionFrames, Pictures::HammerFrames,    Pictures::HammerIcon,      Pictures::SwatterFrames,
    Pictures::SwatterIcon,     Pictures::SprayFrames,     Pictures::SprayIcon,       Pictures::GasCloud,
    Pictures::RedButtonFrames, Pictures::RedButtonIcon,   Pictures::Blast,           Pictures::Digits,
    Pictures::Minus,
};

// The indexed pictures of "graphic.trk" are 0 .. PictureCount - 1; an index no run holds keeps its
// place with a picture the game never asks for.
inline constexpr int32_t PictureCount = [] {
    int32_t count = 0;
    for (const TPictureRange& range : AllPictures)
        count = std::max(count, range.Last + 1);
    return count;
}();

static_assert(
    [] {
        for (const TPictureRange& a : AllPictures) {
            if (a.First < 0 || a.Count() < 1)
                return false;
            for (const TPictureRange& b : AllPictures)
                if (&a != &b && a.First <= b.Last && b.First <= a.Last)
                    return false;
        }
        return true;
    }(),
    "every picture has one index and one name");

// Sizes the game itself relies on: the boxes it saves and restores around them.
inline constexpr TPictureSize SightSize{21, 26};
inline constexpr TPictureSize DigitSize{22, 30};
inline constexpr TPictureSize BannerSize{360, 56};

// ---------------------------------------------------------------- masks and named pictures

// A collision mask: a white picture the game draws each frame into before the collision test
// reads it. Width and height 0: as large as the largest frame drawn into it (the insects').
struct TMask {
    const char* Name;
    int32_t Width;
    int32_t Height;
};

// Flies is every fly's mask, Swatter the spray's too.
namespace Masks {
//                                 name            width height
inline constexpr TMask Flies      {"whitefly",     0,    0};
inline constexpr TMask Jumper     {"whitejump",    0,    0};
inline constexpr TMask Ant        {"whiteant",     0,    0};
inline constexpr TMask Gbug       {"whitegbug",    0,    0};
inline constexpr TMask Colorado   {"whitecolor",   0,    0};
inline constexpr TMask Cockroach  {"whiteskt",     0,    0};
inline constexpr TMask Newspaper  {"white66x126",  66,   126};
inline constexpr TMask Swatter    {"WhiteTerm",    38,   97};
inline constexpr TMask Hammer     {"whitehammer",  32,   74};
inline constexpr TMask Explosion  {"white206x172", 206,  172};
inline constexpr TMask Pistol     {"white62x118",  62,   118};
inline constexpr TMask Grenade    {"white46x71",   46,   71};
inline constexpr TMask RedButton  {"whitered",     96,   71};
inline constexpr TMask Gas        {"WhiteGas",     113,  112};
}  // namespace Masks

inline constexpr TMask AllMasks[] = {Masks::Flies,     Masks::Jumper,    Masks::Ant,     Masks::Gbug,
                                     Masks::Colorado,  Masks::Cockroach, Masks::Newspaper, Masks::Swatter,
                                     Masks::Hammer,    Masks::Explosion, Masks::Pistol,  Masks::Grenade,
                                     Masks::RedButton, Masks::Gas};

// The pictures found by name, which follow the masks in "graphic.trk": the bullet hole, drawn onto
// the back surface where a shot lands, and the pause banner.
inline constexpr const char* BulletPicture = "bullet";
inline constexpr const char* PausePicture = "pause";
inline constexpr const char* NamedPictures[] = {BulletPicture, PausePicture};

// ---------------------------------------------------------------- sound effects

struct TSound {
    const char* Name;
    bool Looped;  // the spray's hiss plays on until stopped
};

// Buzz: a fly takes off.
namespace Sounds {
//                                    name           looped
inline constexpr TSound Newspaper     {"TruthPap",    false};
inline constexpr TSound Swatter       {"flyterm",     false};
inline constexpr TSound Hammer        {"Hammer",      false};
inline constexpr TSound Pistol        {"pistol",      false};
inline constexpr TSound Grenade       {"grenade",     false};
inline constexpr TSound Spray         {"gaz",         true};
inline constexpr TSound Buzz          {"gg",          false};
inline constexpr TSound RedButton     {"SuperExplos", false};
inline constexpr TSound NewWeapon     {"NewAdd",      false};
}  // namespace Sounds

// Every sound effect of "snd.dxw".
inline constexpr TSound AllSounds[] = {Sounds::Newspaper, Sounds::Swatter, Sounds::Hammer,
                                       Sounds::Pistol,    Sounds::Grenade, Sounds::Spray,
                                       Sounds::Buzz,      Sounds::RedButton, Sounds::NewWeapon};

// ---------------------------------------------------------------- weapons

// The weapon kinds by the numbers the field's CurrentKind and RequestedKind hold.
enum class TWeaponKind : uint8_t {
    TruthPaper = 0, Dichlophos = 1, FlyTerminator = 2, Hammer = 3,
    Pistol = 4,     Grenade = 5,    RedButton = 6,     Explosion = 7,
};
inline constexpr size_t WeaponKindCount = 8;

constexpr uint8_t KindNumber(TWeaponKind kind)
{
    return static_cast<uint8_t>(kind);
}

// No weapon kind: a cycle that changes nothing, a weapon without a banner.
inline constexpr uint8_t NoKind = 0xFF;

// A weapon's pictures, mask and sound; one row per kind, indexed by kind.
struct TWeaponData {
    const char* Mask;       // the mask picture, by name: the weapon's collision shape
    TPictureRange Frames;   // the first is also the resting frame
    int32_t StrikeFrame;    // the frame that hits or fires; 0: the kind does not hit with its own picture
    TPictureRange Icon;
    TPictureSize IconBox;   // saved and restored under the icon; the icon fills it or less
    int32_t Banner;         // the announcement; 0: none
    const char* StrikeSound;  // played as the strike frame is reached; "" for none
};

//  mask                     frames                       strike frame                        icon                     icon box   banner                          sound
inline constexpr std::array<TWeaponData, WeaponKindCount> WeaponData{{
    {Masks::Newspaper.Name,  Pictures::NewspaperFrames,   Pictures::NewspaperFrames.Last,     Pictures::NewspaperIcon, {33, 63},  0,                                 Sounds::Newspaper.Name},
    {Masks::Swatter.Name,    Pictures::SprayFrames,       0,                                  Pictures::SprayIcon,     {16, 41},  Pictures::SprayBanner.First,       ""},
    {Masks::Swatter.Name,    Pictures::SwatterFrames,     Pictures::SwatterFrames.At(2),      Pictures::SwatterIcon,   {30, 37},  Pictures::SwatterBanner.First,     Sounds::Swatter.Name},
    {Masks::Hammer.Name,     Pictures::HammerFrames,      Pictures::HammerFrames.At(2),       Pictures::HammerIcon,    {32, 31},  Pictures::HammerBanner.First,      Sounds::Hammer.Name},
    {Masks::Pistol.Name,     Pictures::PistolFrame,       0,                                  Pictures::PistolIcon,    {41, 26},  Pictures::PistolBanner.First,      ""},
    {Masks::Grenade.Name,    Pictures::GrenadeFrame,      0,                                  Pictures::GrenadeIcon,   {23, 35},  Pictures::GrenadeBanner.First,     ""},
    {Masks::RedButton.Name,  Pictures::RedButtonFrames,   Pictures::RedButtonFrames.Last,     Pictures::RedButtonIcon, {48, 35},  Pictures::RedButtonBanner.First,   ""},
    {Masks::Explosion.Name,  Pictures::ExplosionFrames,   0,                                  Pictures::GrenadeIcon,   {20, 31},  0,                                 ""},
}};

constexpr const TWeaponData& DataOf(TWeaponKind kind)
{
    return WeaponData[KindNumber(kind)];
}

// The orders of the weapons that matter, each with its reason.
//
// Made on the first tick in this order: the sprite engine moves and checks sprites in the order
// they were made, and the last one made is current, so the rolled newspaper comes last.
inline constexpr std::array<TWeaponKind, WeaponKindCount> CreationOrder{
    TWeaponKind::RedButton, TWeaponKind::Explosion,  TWeaponKind::Grenade,       TWeaponKind::Pistol,
    TWeaponKind::Hammer,    TWeaponKind::Dichlophos, TWeaponKind::FlyTerminator, TWeaponKind::TruthPaper};
// Points go to the weapons in this order: when one kill passes several thresholds, the last weapon
// here to unlock is the one selected and announced.
inline constexpr std::array<TWeaponKind, 7> CreditOrder{TWeaponKind::TruthPaper, TWeaponKind::FlyTerminator,
                                                        TWeaponKind::Hammer,     TWeaponKind::Pistol,
                                                        TWeaponKind::Grenade,    TWeaponKind::Dichlophos,
                                                        TWeaponKind::RedButton};
// A new game takes these back (the newspaper is always in hand; the explosion is the grenade's);
// taking back has no side effect, so their order does not matter.
inline constexpr std::array<TWeaponKind, 6> ClearedWeapons{TWeaponKind::FlyTerminator, TWeaponKind::Dichlophos,
                                                           TWeaponKind::Hammer,        TWeaponKind::Pistol,
                                                           TWeaponKind::Grenade,       TWeaponKind::RedButton};
// The order of selection: the keys 1 to 7 pick these, and the right button steps through them,
// back to the newspaper at the first one not earned.
inline constexpr std::array<TWeaponKind, 7> SelectionOrder{TWeaponKind::TruthPaper, TWeaponKind::FlyTerminator,
                                                           TWeaponKind::Dichlophos, TWeaponKind::Hammer,
                                                           TWeaponKind::Pistol,     TWeaponKind::Grenade,
                                                           TWeaponKind::RedButton};

// ---------------------------------------------------------------- insects

// The insect kinds by the numbers the field draws them by: Random(Variety) picks one of the first
// Variety kinds, so the ant comes first and a higher level lets in the later ones.
enum class TInsectKind : uint8_t {
    Ant = 0,     Fly = 1,     Gbug = 2,     GreenFly = 3,
    BlueFly = 4, JumpIns = 5, Colorado = 6, Cockroach = 7,
};
inline constexpr size_t InsectKindCount = 8;

// The frames of a kind without wing strokes; never shown.
inline constexpr TPictureRange NoWings{0, 0};

// An insect kind's pictures and mask; one row per kind, indexed by kind.
struct TInsectData {
    const char* Mask;
    TPictureRange Walk;
    TPictureRange Wings;  // NoWings: it crawls, or jumps without wing strokes
    TPictureRange Death;
};

//  mask                     walk                       wings                      death
inline constexpr std::array<TInsectData, InsectKindCount> InsectData{{
    {Masks::Ant.Name,        Pictures::AntWalk,         NoWings,                   Pictures::AntDeath},
    {Masks::Flies.Name,      Pictures::FlyWalk,         Pictures::FlyWings,        Pictures::FlyDeath},
    {Masks::Gbug.Name,       Pictures::GbugWalk,        NoWings,                   Pictures::GbugDeath},
    {Masks::Flies.Name,      Pictures::GreenFlyWalk,    Pictures::GreenFlyWings,   Pictures::GreenFlyDeath},
    {Masks::Flies.Name,      Pictures::BlueFlyWalk,     Pictures::BlueFlyWings,    Pictures::BlueFlyDeath},
    {Masks::Jumper.Name,     Pictures::JumperWalk,      NoWings,                   Pictures::JumperDeath},
    {Masks::Colorado.Name,   Pictures::ColoradoWalk,    NoWings,                   Pictures::ColoradoDeath},
    {Masks::Cockroach.Name,  Pictures::CockroachWalk,   NoWings,                   Pictures::CockroachDeath},
}};

constexpr const TInsectData& DataOf(TInsectKind kind)
{
    return InsectData[static_cast<size_t>(kind)];
}

// ---------------------------------------------------------------- data files

// The files the game reads from its working directory, which the build makes and an installation
// puts beside the program.
namespace DataFiles {
inline constexpr const char* Pictures = "graphic.trk";
inline constexpr const char* Sounds = "snd.dxw";
inline constexpr const char* MenuMusic = "sector.mp3";
inline constexpr const char* GameMusic = "music.mp3";
inline constexpr const char* Help = "skithelp.hlp";
}  // namespace DataFiles

inline constexpr const char* AllDataFiles[] = {DataFiles::Pictures, DataFiles::Sounds, DataFiles::MenuMusic,
                                               DataFiles::GameMusic, DataFiles::Help};
// The files that carry words: beside each lies its English file (LanguageFile names it,
// "graphic_en.trk"), which the build makes and an installation carries too.
inline constexpr const char* FilesWithWords[] = {DataFiles::Pictures, DataFiles::Help};
