// Draws the digits 1 to 9 in the fonts of the installed Debian font packages,
// at several pixel sizes, and writes them as small bitmaps into a C++ source
// that the picture reader compiles in: the shapes it compares a printed digit
// with. Run at build time, so that nothing learned is kept in the repository.
//
//   QT_QPA_PLATFORM=offscreen digit_shapes OUT.cpp FONT_FILE...
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRawFont>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Every glyph is kept with its longer side this many pixels long, one bit a
// pixel: small enough for the source to stay short, large enough for a shape.
constexpr int side = 20;

struct TGlyph {
    int digit = 0;
    int width = 0, height = 0;
    std::vector<unsigned char> bits; // width * height, row by row, 1 = ink
};

// The digit drawn at pixelSize, cut to its ink and scaled so that its longer
// side is `side` pixels; empty when nothing was drawn.
bool drawDigit(const QString& family, const QString& style, int pixelSize, int digit,
               TGlyph& glyph) {
    QFont font(family);
    font.setStyleName(style);
    font.setPixelSize(pixelSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    const int canvas = pixelSize * 3;
    QImage img(canvas, canvas, QImage::Format_Grayscale8);
    img.fill(255);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QRect(0, 0, canvas, canvas), Qt::AlignCenter, QString::number(digit));
    }
    int x0 = canvas, y0 = canvas, x1 = -1, y1 = -1;
    for (int y = 0; y < canvas; ++y)
        for (int x = 0; x < canvas; ++x)
            if (qGray(img.pixel(x, y)) < 128) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return false;
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    const double k = double(side) / std::max(w, h);
    glyph.digit = digit;
    glyph.width = std::max(1, int(w * k + 0.5));
    glyph.height = std::max(1, int(h * k + 0.5));
    const QImage cut = img.copy(x0, y0, w, h).scaled(glyph.width, glyph.height, Qt::IgnoreAspectRatio,
                                                     Qt::SmoothTransformation);
    glyph.bits.assign(std::size_t(glyph.width * glyph.height), 0);
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x)
            glyph.bits[std::size_t(y * glyph.width + x)] = qGray(cut.pixel(x, y)) < 128 ? 1 : 0;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: digit_shapes OUT.cpp FONT_FILE...\n");
        return 2;
    }
    std::vector<TGlyph> glyphs;
    int fonts = 0;
    for (int i = 2; i < argc; ++i) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLocal8Bit(argv[i]));
        if (id < 0) {
            std::fprintf(stderr, "digit_shapes: %s: not a font, left out\n", argv[i]);
            continue;
        }
        const QRawFont raw(QString::fromLocal8Bit(argv[i]), 32);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty() || !raw.isValid()) continue;
        ++fonts;
        // Small sizes give the blotted shapes of coarse pictures.
        for (int px : {11, 16, 40})
            for (int d = 1; d <= 9; ++d) {
                TGlyph g;
                if (drawDigit(families.front(), raw.styleName(), px, d, g)) glyphs.push_back(g);
            }
    }
    if (fonts == 0) {
        std::fprintf(stderr, "digit_shapes: no font\n");
        return 1;
    }
    std::ofstream out(argv[1]);
    out << "// Made by tools/digit_shapes from " << fonts << " fonts; do not edit.\n"
        << "#include \"digitshapes.h\"\n\nnamespace ordano {\n\n"
        << "// Each glyph: digit, width, height, then its bits row by row, eight a byte.\n"
        << "const unsigned char digitShapeData[] = {\n";
    std::size_t bytes = 0;
    for (const TGlyph& g : glyphs) {
        std::vector<unsigned char> packed((g.bits.size() + 7) / 8, 0);
        for (std::size_t b = 0; b < g.bits.size(); ++b)
            if (g.bits[b]) packed[b / 8] |= static_cast<unsigned char>(1 << (b % 8));
        out << g.digit << "," << g.width << "," << g.height << ",";
        for (unsigned char c : packed) out << int(c) << ",";
        out << "\n";
        bytes += 3 + packed.size();
    }
    out << "};\nconst std::size_t digitShapeBytes = " << bytes << ";\n\n} // namespace ordano\n";
    if (!out) {
        std::fprintf(stderr, "digit_shapes: %s: cannot write\n", argv[1]);
        return 1;
    }
    return 0;
}
