// The game's help: an HTML page with its table of contents, shown in a browser window of its own.
#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

class THelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit THelpWindow(QWidget* parent = nullptr);

    // Shows the help file from its table of contents. A file that cannot be read gives a
    // message box naming it; false then.
    bool ShowContents(const QString& fileName);

    QTextBrowser* Browser;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;  // Esc closes the help

private:
    static QString HelpCaption();  // before the help file gives its own title
};
