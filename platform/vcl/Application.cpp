#include "Application.h"

#include "ErrorBox.h"

#include <QCoreApplication>

#include <exception>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Blocks from this size on come straight from the system and go straight back when freed.
constexpr int LargeBlock = 1 << 20;

}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
#if defined(__GLIBC__)
    // The allocator would otherwise raise this bound to the size of the first screenfuls freed
    // (the capture and its conversions at the start of a game) and keep later ones, in the heap
    // of whichever thread took them, resident for the rest of the run.
    mallopt(M_MMAP_THRESHOLD, LargeBlock);
#endif
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowErrorBox(error);
    } catch (...) {
        ShowErrorBox(QCoreApplication::translate("TApplication", "Неизвестная ошибка"));
    }
    return false;
}

void ReturnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
