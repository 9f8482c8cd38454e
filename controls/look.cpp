#include "look.h"

#include <QFontMetricsF>

#include <algorithm>

namespace ordano {

QFont cellHeightFont(int cellHeight, bool bold) {
    QFont font("Arial");
    font.setBold(bold);
    font.setStyleStrategy(QFont::NoAntialias);
    // The cell height is a fixed multiple of the em size for a given face.
    font.setPixelSize(1000);
    const double cellPerEm = QFontMetricsF(font).height() / 1000.0;
    font.setPixelSize(std::max(1, qRound(cellHeight / cellPerEm)));
    return font;
}

QFont pixelSizeFont(int pixelSize, bool bold) {
    QFont font("Arial");
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFont pointSizeFont(int pointSize, bool bold) {
    QFont font("Arial");
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace ordano
