/*
 * Shows local HTML pages in a text browser with buttons for the contents and the way back.
 * ShowContents reads the file once as a trial, so that a failure becomes a message box before
 * anything is shown; the browser then reads it again through loadResource, as it does the local
 * pages and pictures that the help refers to.
 */
#include "HelpWindow.h"

#include "Centre.h"
#include "CheckedFile.h"
#include "ShowHandler.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <cstdint>
#include <vector>

namespace {
// The help's pages are read as the game's other data files are: a pipe or a device planted under
// the name is refused at once, never waited on or read without end.
class TDataFileBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int type, const QUrl& name) override
    {
        if (!name.isLocalFile())
            return QTextBrowser::loadResource(type, name);
        try {
            const std::vector<uint8_t> bytes = ReadWholeFile(QFile::encodeName(name.toLocalFile()).toStdString(), TLinks::Follow);
            return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
        } catch (const EInOutError&) {
            // An invalid value tells the browser that there is nothing to show; the read error
            // does not travel up through Qt's code.
            return QVariant();
        }
    }
};
}  // namespace

QString THelpWindow::HelpCaption()
{
    return tr("Skitters — помощь");
}

THelpWindow::THelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), Browser(new TDataFileBrowser(this))
{
    setWindowTitle(HelpCaption());
    resize(600, 500);

    auto* contents = new QPushButton(tr("Содержание"), this);
    auto* back = new QPushButton(tr("Назад"), this);
    // There is no history yet; from here on backwardAvailable switches the button.
    back->setEnabled(false);
    connect(contents, &QPushButton::clicked, Browser, &QTextBrowser::home);
    connect(back, &QPushButton::clicked, Browser, &QTextBrowser::backward);
    connect(Browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    // Links with a scheme such as http open in the desktop's own browser, not in this window.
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
    try {
        // The bytes are dropped, only the exception matters. The browser is still untouched here,
        // so a failure keeps the page it had.
        ReadWholeFile(QFile::encodeName(fileName).toStdString(), TLinks::Follow);
    } catch (const EInOutError& error) {
        QMessageBox::warning(parentWidget(), HelpCaption(),
                             tr("Не удаётся открыть файл справки \"%1\": %2")
                                 .arg(fileName, QString::fromStdString(error.Problem())));
        return false;
    }
    // An absolute path lets the page's relative links resolve whatever the working directory is,
    // and the stated type spares a guess from the file's name.
    Browser->setSource(QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()), QTextDocument::HtmlResource);
    // Without this, Back would lead to pages from an earlier showing.
    Browser->clearHistory();
    // Read after setSource, since the title belongs to the loaded page.
    const QString title = Browser->documentTitle();
    setWindowTitle(title.isEmpty() ? HelpCaption() : title);
    show();
    // The help may already be open behind another window, where show alone would change nothing.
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
