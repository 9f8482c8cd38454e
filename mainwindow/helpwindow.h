// The manual in a window of the program's own, for a desktop without a
// browser.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QTextBrowser>
#include <QUrl>

#include <map>
#include <vector>

namespace ordano {

class THelpWindow : public QTextBrowser {
  public:
    explicit THelpWindow(QWidget* parent = nullptr);
    // Shows the page at url (a local file, with an optional #section).
    // False when it cannot be read.
    bool showPage(const QUrl& url);

    // The manual's pictures are inline as data: addresses; its figures
    // drawn in SVG, which rich text cannot show, become pictures.
    QVariant loadResource(int type, const QUrl& name) override;

    // The widest a picture is shown: the page's width in the window (less
    // where some picture sits in an indented block).
    int pictureRoom() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The page with each <svg> element replaced by a picture of it.
    QString withFigures(const QString& html);
    // Shrinks the pictures wider than the window to its width.
    void fitPictures();
    // Shows every picture at its own width, or room where that is less.
    void fitPictures(int room);

    std::vector<QByteArray> figures_;
    // Each picture's own size, before fitting.
    std::map<QString, QSizeF> pictureSizes_;
};

// Whether the desktop has a web browser for local pages: one named in
// $BROWSER, or the handler of text/html being one (a desktop entry of the
// WebBrowser category). An editor registered for HTML does not count.
bool desktopHasBrowser();

} // namespace ordano
