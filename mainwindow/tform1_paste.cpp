// The main window's ways in for a puzzle besides load: Ctrl+V of a picture
// or of text, and a file, picture or text dropped on the window. The flow
// reads them (puzzleimport.cpp); this turns Qt's clipboard, drops and
// picture formats into what it takes.
#include "tform1.h"

#include "picture.h"
#include "picturewindow.h"

#include <QBuffer>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>
#include <QUrl>

#include <algorithm>
#include <climits>

namespace ordano {

namespace {

// A picture as the reader takes it: one grey byte a pixel, transparency
// over white as on paper.
std::vector<unsigned char> grayPixels(const QImage& image, int& width, int& height) {
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        QPainter p(&flat);
        p.drawImage(0, 0, image);
    }
    const QImage gray = flat.convertToFormat(QImage::Format_Grayscale8);
    width = gray.width();
    height = gray.height();
    std::vector<unsigned char> pixels(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y)
        std::copy_n(gray.constScanLine(y), width, pixels.data() + std::size_t(y) * std::size_t(width));
    return pixels;
}

void pasteImage(TGameFlow& flow, const QImage& image) {
    // Qt refuses pictures beyond its allocation limit, the reader beyond its own.
    if (image.isNull()) {
        flow.pastePicture(TGrayPicture{});
        return;
    }
    int width = 0, height = 0;
    const std::vector<unsigned char> pixels = grayPixels(image, width, height);
    flow.pastePicture(TGrayPicture{width, height, std::size_t(width), pixels.data()});
}

} // namespace

bool TForm1::decodePicture(const std::string& bytes, std::vector<unsigned char>& gray, int& width,
                           int& height) {
    if (bytes.size() > INT_MAX) return false;
    QByteArray data = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    // A photo stood up as it was taken, in any format whose plugin reports the turn.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) return false;
    gray = grayPixels(image, width, height);
    return true;
}

void TForm1::pasteFromClipboard() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data != nullptr && data->hasImage()) {
        pasted_ = qvariant_cast<QImage>(data->imageData());
        pasteImage(flow, pasted_);
    } else if (data != nullptr && data->hasText() && !data->text().trimmed().isEmpty())
        flow.pasteText(data->text().toStdString());
    else
        flow.pasteText("");
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    const QMimeData* data = event->mimeData();
    const bool localFile = data->hasUrls() && !data->urls().isEmpty() && data->urls().front().isLocalFile();
    if (localFile || data->hasImage() || data->hasText()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const QMimeData* data = event->mimeData();
    event->acceptProposedAction();
    if (data->hasUrls() && !data->urls().isEmpty() && data->urls().front().isLocalFile())
        flow.importFile(data->urls().front().toLocalFile().toStdString(), true);
    else if (data->hasImage()) {
        pasted_ = qvariant_cast<QImage>(data->imageData());
        pasteImage(flow, pasted_);
    } else if (data->hasText())
        flow.pasteText(data->text().toStdString());
}

void TForm1::showPictureRead(const TPictureShown* shown) {
    if (!shown) {
        if (pictureWindow) pictureWindow->close();
        return;
    }
    QImage image;
    if (!shown->bytes.empty() && shown->bytes.size() <= INT_MAX) {
        QByteArray data =
            QByteArray::fromRawData(shown->bytes.data(), qsizetype(shown->bytes.size()));
        QBuffer buffer(&data);
        QImageReader reader(&buffer);
        // Stood up as the reader stood it.
        reader.setAutoTransform(true);
        image = reader.read();
    } else if (pasted_.width() == shown->reading.pictureWidth &&
               pasted_.height() == shown->reading.pictureHeight) {
        image = pasted_;
    }
    if (!pictureWindow) pictureWindow = new TPictureWindow(this, [this] { return scaled.zoom(); });
    pictureWindow->setLook(palette());
    pictureWindow->showReading(*shown, image);
    pointPicture();
}

void TForm1::pointPicture() {
    if (!pictureWindow || !pictureWindow->isVisible()) return;
    const TBoardTarget& t = flow.pointerTarget();
    std::optional<TPlace> place;
    if (t.kind == tkRelation)
        place = TPlace{t.item == msRight ? TPlace::rightSign : TPlace::downSign, {t.col, t.row}};
    else if (t.kind != tkNone)
        place = TPlace{TPlace::cell, {t.col, t.row}};
    else if (flow.cursorRow() != 0)
        place = TPlace{TPlace::cell, {flow.cursorCol(), flow.cursorRow()}};
    pictureWindow->setPointed(place);
}

} // namespace ordano
