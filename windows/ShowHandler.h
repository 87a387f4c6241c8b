// A window's show handler runs when the game shows the window. When the window manager restores
// a minimised window it sends a show event of its own; the window then stays as the player left
// it: where it was moved to, with the list it showed.
#pragma once

#include <QShowEvent>

inline bool ShownByGame(const QShowEvent& event)
{
    return !event.spontaneous();
}
