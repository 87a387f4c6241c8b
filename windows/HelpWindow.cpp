#include "HelpWindow.h"

#include "Centre.h"
#include "ShowHandler.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {
const QString HelpCaption = QStringLiteral("Skitters — помощь");
}

THelpWindow::THelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), Browser(new QTextBrowser(this))
{
    setWindowTitle(HelpCaption);
    resize(600, 500);

    auto* contents = new QPushButton(QStringLiteral("Содержание"), this);
    auto* back = new QPushButton(QStringLiteral("Назад"), this);
    back->setEnabled(false);
    connect(contents, &QPushButton::clicked, Browser, &QTextBrowser::home);
    connect(back, &QPushButton::clicked, Browser, &QTextBrowser::backward);
    connect(Browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    Browser->setOpenExternalLinks(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(Browser);
}

bool THelpWindow::ShowContents(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        QMessageBox::warning(parentWidget(), HelpCaption,
                             QStringLiteral("Не удаётся открыть файл справки \"%1\": %2")
                                 .arg(fileName, file.errorString()));
        return false;
    }
    file.close();
    Browser->setSource(QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()), QTextDocument::HtmlResource);
    Browser->clearHistory();
    const QString title = Browser->documentTitle();
    setWindowTitle(title.isEmpty() ? HelpCaption : title);
    show();
    raise();
    activateWindow();
    return true;
}

void THelpWindow::showEvent(QShowEvent* event)
{
    if (ShownByGame(*event))
        CentreOnScreen(*this);
    QWidget::showEvent(event);
}

void THelpWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}
