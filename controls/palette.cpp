/*
 * Translates the light look's colours into the look in force and puts the result on widgets and
 * pictures. paletteFor picks one of two shared constant palettes; the light one hands colours back
 * untouched, the dark one searches darkColours by RGB value. applyTo, setTextColour and recoloured
 * all go through that same lookup, so a new colour needs just a table row to work in the dark.
 * colourPairs lists combinations in light colours, which a caller maps through a palette before
 * measuring them with contrastRatio.
 */
#include "palette.h"

#include <QWidget>

#include <cmath>
#include <utility>

namespace ordano {

using namespace colours;

namespace {

// Light colour -> dark colour.
const std::pair<QColor, QColor> darkColours[] = {
    {white, QColor(24, 24, 27)},       // the board
    {black, QColor(232, 232, 232)},    // numbers, marks, frames, text
    {gray, QColor(160, 160, 160)},     // outlines, labels
    {darkGray, QColor(170, 170, 170)}, // options
    {red, QColor(255, 110, 110)},      // eliminations, mistakes
    {lime, QColor(80, 210, 80)},       // justification
    {green, QColor(100, 215, 100)},    //
    {blue, QColor(150, 170, 255)},     //
    {darkBlue, QColor(140, 175, 255)}, // givens
    {skyBlue, QColor(90, 185, 255)},   //
    {purple, QColor(235, 145, 235)},   //
    {magenta, QColor(255, 135, 255)},  //
    {orange, QColor(255, 165, 70)},    // the computer's numbers
    {amber, QColor(255, 190, 50)},     // the cursor
    {paleYellow, QColor(255, 240, 120)},
    {lightYellow, QColor(255, 255, 224)}, // paper on the page buttons
    {highlightCell, QColor(16, 44, 76)},
    {highlightOption, QColor(110, 190, 255)},
    {mistakeCell, QColor(80, 18, 22)},
    {clockSolved, QColor(100, 215, 100)},
    {statisticsCaption, QColor(235, 145, 235)},
    {focusFrame, QColor(110, 190, 255)},
    {logoText, QColor(140, 175, 255)},
    {QColor::fromRgb(DefaultBtnColors.btnFaceColor), QColor(40, 40, 44)},
    {QColor::fromRgb(DefaultBtnColors.btnDownFaceColor), QColor(50, 50, 54)},
};

TPalette makeDark() {
    TPalette p;
    p.dark = true;
    // The braces fill the fields by position. (40, 40, 44) and (50, 50, 54) also stand in
    // darkColours as the partners of the default button faces, so change both places together.
    p.buttons = {qRgb(40, 40, 44), qRgb(50, 50, 54), qRgb(150, 150, 150), qRgb(110, 110, 116),
                 qRgb(12, 12, 12)};
    p.window = QColor(36, 37, 40);
    return p;
}

// Undoes the sRGB curve, taking 0..255 to linear light in 0..1. Values up to 10 use the straight
// part (10 / 255 = 0.039); 128 gives about 0.216, not a half.
double channel(int v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so black gives 0 and white 1. Transparency is ignored.
double luminance(const QColor& c) {
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

} // namespace

std::string themeName(TTheme theme) {
    switch (theme) {
    case thDark: return "dark";
    case thDesktop: return "as the desktop";
    default: return "light";
    }
}

// Goes round light, dark, desktop and back to light.
TTheme nextTheme(TTheme theme) {
    switch (theme) {
    case thLight: return thDark;
    case thDark: return thDesktop;
    default: return thLight;
    }
}

// Borrows themeName for light and dark, so rewording "dark" there changes the saved key too, and
// themeFromKey would then read it as light.
std::string themeKey(TTheme theme) {
    return theme == thDesktop ? "desktop" : themeName(theme);
}

// The match is exact: "Dark" with a capital is light.
TTheme themeFromKey(const std::string& key) {
    if (key == "dark") return thDark;
    if (key == "desktop") return thDesktop;
    return thLight;
}

QColor TPalette::operator()(const QColor& light) const {
    if (!dark) return light;
    // rgb() leaves transparency out, so a see-through red also matches and comes back as the
    // opaque dark red. The first match counts: two light colours with equal RGB can't have
    // different partners.
    for (const auto& [from, to] : darkColours)
        if (from.rgb() == light.rgb()) return to;
    return light;
}

void TPalette::applyTo(QWidget* w) const {
    if (!dark) {
        // A default QPalette sets no roles, so the widget inherits its colours again.
        w->setPalette(QPalette());
        return;
    }
    // Starts from the widget's own palette, so roles not named below keep their colours.
    QPalette pal = w->palette();
    for (const QPalette::ColorGroup g :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(g, QPalette::Window, window);
        pal.setColor(g, QPalette::Base, (*this)(white));
        pal.setColor(g, QPalette::Button, QColor::fromRgb(buttons.btnFaceColor));
        pal.setColor(g, QPalette::Light, QColor::fromRgb(buttons.btnLightColor));
        pal.setColor(g, QPalette::Mid, QColor::fromRgb(buttons.btnLineColor));
        pal.setColor(g, QPalette::Dark, QColor::fromRgb(buttons.btnDarkColor));
        pal.setColor(g, QPalette::Shadow, QColor::fromRgb(buttons.btnDarkColor));
        pal.setColor(g, QPalette::ToolTipBase, window);
        pal.setColor(g, QPalette::ToolTipText, (*this)(black));
        // Disabled text takes gray's partner (160, 160, 160), the other groups black's (232, 232,
        // 232).
        for (const QPalette::ColorRole r :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            pal.setColor(g, r, g == QPalette::Disabled ? (*this)(gray) : (*this)(black));
    }
    w->setPalette(pal);
}

// Sets the three text roles in every colour group, the disabled one included. Call it after
// applyTo, which overwrites these roles in dark and drops them in light.
void TPalette::setTextColour(QWidget* w, const QColor& light) const {
    QPalette pal = w->palette();
    const QColor c = (*this)(light);
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::ButtonText, c);
    pal.setColor(QPalette::Text, c);
    w->setPalette(pal);
}

QImage TPalette::recoloured(const QImage& picture, const QColor& light) const {
    const QColor to = (*this)(light);
    if (to == light) return picture;
    // This format stores colour not multiplied by alpha, so half-transparent pixels still match.
    // In dark, red 0x80FF0000 becomes 0x80FF6E6E. Only exact matches change; blended edge shades
    // stay. A null picture has no rows and comes back null.
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) == (light.rgb() & 0xFFFFFF))
                line[x] = qRgba(to.red(), to.green(), to.blue(), qAlpha(line[x]));
    }
    return image;
}

const TPalette& lightPalette() {
    // Built on the first call and kept for the rest of the run, so callers may hold the reference.
    static const TPalette light;
    return light;
}

const TPalette& darkPalette() {
    static const TPalette dark = makeDark();
    return dark;
}

const TPalette& paletteFor(TTheme theme, const QPalette& desktop) {
    switch (theme) {
    case thDark: return darkPalette();
    case thDesktop:
        // Lightness runs from 0 to 255 and is split at the middle. Pass the desktop's own palette,
        // not one from a widget after a dark applyTo: its window (36, 37, 40) has lightness 38 and
        // would keep the answer dark.
        return desktop.color(QPalette::Window).lightness() < 128 ? darkPalette() : lightPalette();
    default: return lightPalette();
    }
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    // Taking the larger first makes the argument order irrelevant. The 0.05 keeps black from
    // dividing by zero: white on black is 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// An entry with QColor() as background needs the window colour filled in first. The two hint text
// rows need hintText(), which stays black, since the lookup would turn black to light grey in
// dark.
std::vector<TColourPair> colourPairs() {
    constexpr double text = 4.5, mark = 3.0;
    // The backgrounds a window's text and lines lie on; window stands for
    // the window's own colour, which only the palette knows.
    const QColor face = QColor::fromRgb(DefaultBtnColors.btnFaceColor);
    const QColor downFace = QColor::fromRgb(DefaultBtnColors.btnDownFaceColor);
    std::vector<TColourPair> pairs = {
        {"player's number", black, white, text},
        {"given number", darkBlue, white, text},
        {"computer's number", orange, white, text},
        {"wrong number", red, white, text},
        {"option", darkGray, white, text},
        {"highlighted option", highlightOption, white, text},
        {"player's number, highlighted", black, highlightCell, text},
        {"given number, highlighted", darkBlue, highlightCell, text},
        {"computer's number, highlighted", orange, highlightCell, text},
        {"wrong number, highlighted", red, highlightCell, text},
        {"wrong number beside a broken mark", red, mistakeCell, text},
        {"given number beside a broken mark", darkBlue, mistakeCell, text},
        {"hint text on justification", black, lime, text},
        {"hint text on elimination", black, red, text},
        {"mark", black, white, mark},
        {"broken mark", red, white, mark},
        {"cell frame", black, white, mark},
        {"cursor", amber, white, mark},
        {"cursor on a highlighted cell frame", amber, highlightCell, mark},
        {"mark place, option frame, marked cells, check fault", red, white, mark},
        {"board outline", gray, white, mark},
        {"board outline on the window", gray, QColor(), mark},
        {"message line, row and column names", black, QColor(), text},
        {"panel labels", gray, QColor(), text},
        {"panel lines", gray, QColor(), mark},
        {"button frame on the window", QColor::fromRgb(DefaultBtnColors.btnLineColor), QColor(),
         mark},
        {"logo text", logoText, QColor(), text},
        {"focus frame", focusFrame, QColor(), mark},
        {"clock, running", black, QColor(), text},
        {"clock, paused", darkGray, QColor(), text},
        {"clock, solved", clockSolved, QColor(), text},
        {"statistics caption", statisticsCaption, face, text},
        {"statistics caption, down", statisticsCaption, downFace, text},
        {"statistics window: table, chart text and axes", black, white, text},
        {"statistics window: a time's bar", blue, white, mark},
        {"statistics window: the best time's bar", green, white, mark},
        {"statistics window: the note under the table", black, QColor(), text},
    };
    // Each caption colour is paired with the raised and the pressed face; red yields "button
    // caption #ff0000" and the same with ", down".
    for (const QColor& c : {black, blue, purple, gray, skyBlue, red, green, magenta, paleYellow}) {
        const std::string name = "button caption " + c.name().toStdString();
        pairs.push_back({name, c, face, text});
        pairs.push_back({name + ", down", c, downFace, text});
    }
    return pairs;
}

} // namespace ordano
