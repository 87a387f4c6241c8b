// "skitter.cfg", read by the sound settings window as it is made: the two switches into its check
// boxes, and a file too short to hold them made anew with both off.
#include "FuzzSupport.h"
#include "SoundOpt.h"
#include "Start.h"

#include <QCheckBox>
#include <QFile>
#include <QString>

#include <memory>

namespace {

std::unique_ptr<TStartForm> Start;  // the sound settings window plays through its player
int ErrorBoxes = 0;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::StartWindows(ErrorBoxes);
    Start = std::make_unique<TStartForm>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::WriteInput(SettingsFileName, data, size);
    ErrorBoxes = 0;
    TFormSound form;
    if (ErrorBoxes != 0)
        __builtin_trap();  // any bytes at all are settings or are replaced, never an error
    if (size >= 2) {
        if (form.CheckSound->isChecked() != (data[0] != 0) || form.CheckMusic->isChecked() != (data[1] != 0))
            __builtin_trap();
    } else {
        QFile file(QString::fromLatin1(SettingsFileName));
        if (!file.open(QIODevice::ReadOnly) || file.readAll() != QByteArray(2, '\0'))
            __builtin_trap();
    }
    return 0;
}
