/*
 * Translates key events and window points into the game's terms, keeping no state. A digit goes
 * from DigitOfKey through KindOfDigit to KindEarned; the caller must stop at 0, which KindOfDigit
 * would turn into an index outside its table.
 */
#include "GameInput.h"

#include "Catalogue.h"
#include "SpriteTypes.h"
#include "SpritesData.h"

#include <QGuiApplication>
#include <QString>

#include <cmath>
#include <cstddef>

uint8_t KindOfDigit(int digit)
{
    return KindNumber(SelectionOrder[static_cast<size_t>(digit - 1)]);
}

int DigitOfKey(const QKeyEvent& event)
{
    // The keypad's digits carry the same key values as the row's and differ only in this modifier.
    if (event.modifiers() & Qt::KeypadModifier)
        return 0;
    if (event.key() >= Qt::Key_1 && event.key() <= Qt::Key_7)
        return event.key() - Qt::Key_0;
    const QString platform = QGuiApplication::platformName();
    const quint32 code = event.nativeScanCode();
    // Code 10 gives 1 and code 16 gives 7.
    if ((platform == "xcb" || platform.startsWith("wayland")) && code >= 10 && code <= 16)
        return static_cast<int>(code) - 9;
    return 0;
}

bool IsPauseKey(const QKeyEvent& event)
{
    if (event.key() == Qt::Key_Pause || event.key() == Qt::Key_P)
        return true;
    // X11 and Wayland number the key of P on a US layout 33.
    const QString platform = QGuiApplication::platformName();
    return (platform == "xcb" || platform.startsWith("wayland")) && event.nativeScanCode() == 33;
}

bool KindEarned(uint8_t kind)
{
    const TWeapon* weapon = WeaponOfKind(kind);
    return kind == KindNumber(TWeaponKind::TruthPaper) || (weapon != nullptr && weapon->Earned);
}

QPoint FieldPoint(QPointF windowPosition, qreal devicePixelRatio, int32_t scale, QPoint origin)
{
    // At ratio 1.5, scale 2 and origin 0, position 101 gives 75.75, so pixel 75. floor takes -0.5
    // to -1, where a cast would give 0.
    const QPointF field = (windowPosition * devicePixelRatio + origin) / scale;
    return QPoint(static_cast<int32_t>(std::floor(field.x())), static_cast<int32_t>(std::floor(field.y())));
}
