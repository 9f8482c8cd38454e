// The manual in a window of the program's own, for a desktop without a
// browser.
#pragma once

#include <QTextBrowser>
#include <QUrl>

namespace ordano {

class THelpWindow : public QTextBrowser {
  public:
    explicit THelpWindow(QWidget* parent = nullptr);
    // Shows the page at url (a local file, with an optional #section).
    // False when it cannot be read.
    bool showPage(const QUrl& url);

    // The manual's pictures are inline as data: addresses.
    QVariant loadResource(int type, const QUrl& name) override;
};

// Whether the desktop has a web browser for local pages: one named in
// $BROWSER, or the handler of text/html being one (a desktop entry of the
// WebBrowser category). An editor registered for HTML does not count.
bool desktopHasBrowser();

} // namespace ordano
