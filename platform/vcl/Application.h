// The application object: the event loop of the program. An exception that escapes a window
// event ends that event with the standard error box; the program goes on.
#pragma once

#include <QApplication>

class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

// Hands the memory that the program has freed back to the system (the allocator keeps freed
// blocks for reuse otherwise, and a start-up's worth of them would stay resident).
void ReturnFreedMemory();
