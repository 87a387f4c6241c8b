#include "ErrorBox.h"

#include <QMessageBox>

#include <utility>

namespace {

std::function<void(const QString&)>& Observer()
{
    static std::function<void(const QString&)> observer;
    return observer;
}

}  // namespace

void SetErrorBoxObserver(std::function<void(const QString&)> observer)
{
    Observer() = std::move(observer);
}

void ShowErrorBox(const QString& text)
{
    if (Observer()) {
        Observer()(text);
        return;
    }
    // The game window covers the screen and stays on top; the box must stay above it.
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Skitters"), text, QMessageBox::Ok);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

void ShowErrorBox(const std::exception& error)
{
    ShowErrorBox(QString::fromUtf8(error.what()));
}
