// The hall of fame's two windows over the score panel of a game that has run, for the tests and
// the benchmark of the hall of fame.
#pragma once

#include "Saver.h"
#include "ScorePanel.h"
#include "Statist.h"

struct THallOfFameWindows {
    TPanelScore Panel;

    THallOfFameWindows()
    {
        PanelScore = &Panel;
        FormStatist = new TFormStatist;
        FormHero = new TFormHero;
    }
    ~THallOfFameWindows()
    {
        delete FormHero;
        delete FormStatist;
        FormHero = nullptr;
        FormStatist = nullptr;
        PanelScore = nullptr;
    }
    THallOfFameWindows(const THallOfFameWindows&) = delete;
    THallOfFameWindows& operator=(const THallOfFameWindows&) = delete;
};
