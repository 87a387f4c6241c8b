// The desktop session's message bus, as the game's sound library and the screenshot portal use it.
#pragma once

#include <QString>

// The session bus as the desktop announces it, or empty. A bus is only ever joined, never
// started: an "autolaunch:" address or none at all would let the D-Bus library spawn one.
QString SessionBusAddress();

// Whether the bus at ADDRESS greets a new client within the time. A bus that is stopped still
// takes connections and then never answers: whoever joins it waits for ever. Addresses of kinds
// other than a local socket are taken as they are (true).
bool SessionBusAnswers(const QString& address, int milliseconds);
