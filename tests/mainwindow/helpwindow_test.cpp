// The manual in the program's own window, as a desktop without a browser
// shows it: figures as pictures, pictures within the window, the marks'
// glyphs in a font that has them.
#include "helpwindow.h"
#include "ordano_settings.h"

#include <QFile>
#include <QImage>
#include <QRawFont>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <gtest/gtest.h>

#include <vector>

namespace ordano {
namespace {

std::vector<QTextImageFormat> pictures(const QTextDocument& doc) {
    std::vector<QTextImageFormat> found;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                found.push_back(it.fragment().charFormat().toImageFormat());
    return found;
}

class helpWindow : public testing::Test {
  protected:
    void SetUp() override {
        help.resize(820, 700);
        help.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
        ASSERT_TRUE(help.showPage(QUrl::fromLocalFile(settings::sourceManual)));
    }
    THelpWindow help;
};

TEST_F(helpWindow, theExampleGridsArePicturesNotTextSoup) {
    QFile file(settings::sourceManual);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const int svgs = static_cast<int>(file.readAll().count("<svg"));
    ASSERT_GT(svgs, 0);
    int figures = 0;
    for (const QTextImageFormat& f : pictures(*help.document()))
        if (f.name().startsWith("ordano-figure:")) ++figures;
    EXPECT_EQ(figures, svgs);
    // The labels of rows and columns no longer run into the text.
    EXPECT_FALSE(help.toPlainText().contains("1 2 3 4 5 A B C D E"));
    EXPECT_FALSE(help.toPlainText().contains("12345ABCDE"));

    // The first figure is the example puzzle: 5 x 5 boxes of 54 units in a
    // 379-unit picture, the given 4 of A3 in blue.
    const QImage grid = qvariant_cast<QImage>(
        help.document()->resource(QTextDocument::ImageResource, QUrl("ordano-figure:0")));
    ASSERT_FALSE(grid.isNull());
    const double u = grid.width() / 379.0;
    auto dark = [&](double x, double y) {
        return qGray(grid.pixel(static_cast<int>(x * u), static_cast<int>(y * u))) < 100;
    };
    // Along the top of row A, above its digits, and down column 1: the two
    // sides of each box.
    int across = 0, down = 0;
    for (int x = 1; x < grid.width(); ++x)
        if (dark(x / u, 38) && !dark((x - 1) / u, 38)) ++across;
    for (int y = 1; y < grid.height(); ++y)
        if (dark(40, y / u) && !dark(40, (y - 1) / u)) ++down;
    EXPECT_EQ(across, 10);
    EXPECT_EQ(down, 10);
    int blue = 0;
    for (int y = static_cast<int>(40 * u); y < static_cast<int>(80 * u); ++y)
        for (int x = static_cast<int>(180 * u); x < static_cast<int>(220 * u); ++x) {
            const QRgb p = grid.pixel(x, y);
            if (qBlue(p) > 150 && qRed(p) < 80 && qGreen(p) < 80) ++blue;
        }
    EXPECT_GT(blue, 30);
}

TEST_F(helpWindow, picturesFitTheWindowsWidth) {
    // Narrower, the page shown again at a section, and wide again: the
    // pictures grow back to the widths they had.
    std::vector<double> first;
    for (const int width : {820, 680, 820}) {
        SCOPED_TRACE(width);
        help.resize(width, 700);
        QCoreApplication::processEvents();
        if (width == 680) {
            ASSERT_TRUE(help.showPage(
                QUrl::fromLocalFile(settings::sourceManual).resolved(QUrl("#printing"))));
        }
        const std::vector<QTextImageFormat> all = pictures(*help.document());
        ASSERT_GT(all.size(), 10U);
        for (const QTextImageFormat& f : all) {
            EXPECT_GT(f.width(), 0);
            EXPECT_LE(f.width(), help.pictureRoom());
        }
        std::vector<double> widths;
        for (const QTextImageFormat& f : all) widths.push_back(f.width());
        if (width == 820 && first.empty()) first = widths;
        if (width == 820) {
            EXPECT_EQ(widths, first);
        }
        // Nothing to scroll sideways for, from the top to the bottom.
        EXPECT_EQ(help.horizontalScrollBar()->maximum(), 0);
        EXPECT_LE(help.document()->idealWidth(), help.viewport()->width());
    }
}

TEST_F(helpWindow, theMarksAreDrawnInAFontThatHasThem) {
    const QString text = help.document()->toPlainText();
    int seen = 0;
    for (const char32_t mark : {U'\u2227', U'\u2228'}) {
        const QString glyph = QString::fromUcs4(&mark, 1);
        for (qsizetype at = text.indexOf(glyph); at >= 0; at = text.indexOf(glyph, at + 1)) {
            ++seen;
            QTextCursor c(help.document());
            c.setPosition(static_cast<int>(at) + 1);
            const QFont font = c.charFormat().font();
            SCOPED_TRACE(font.families().join(", ").toStdString());
            EXPECT_TRUE(QRawFont::fromFont(font).supportsCharacter(mark));
        }
    }
    const qsizetype at = text.indexOf("the cell below it, ");
    EXPECT_EQ(seen, 6) << text.mid(at, 40).toStdString();
}

} // namespace
} // namespace ordano
