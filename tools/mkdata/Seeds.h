// Small valid files of every kind the game reads from outside, as starting points for the fuzz
// targets: dir/<reader>/<file>, one folder per fuzz target.
#pragma once

#include <QString>

void WriteSeeds(const QString& dir);
