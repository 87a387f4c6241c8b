// The coloured captions of the menu buttons ("Новый Герой" red, "ГОТОВО" green). The colour is
// set for the enabled states only, so a disabled button still looks disabled.
#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

inline void SetCaptionColour(QWidget& widget, const QColor& colour)
{
    QPalette palette = widget.palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::ButtonText, colour);
        palette.setColor(group, QPalette::WindowText, colour);
    }
    widget.setPalette(palette);
}
