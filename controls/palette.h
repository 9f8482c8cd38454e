// The looks of the two windows: light (the colours in look.h, as drawn
// always), dark, or as the desktop. The drawing code keeps naming the light
// colours; a palette maps each to the colour it stands for in that look, so
// red stays the colour of eliminations and mistakes, lime of justification.
// Printing never goes through a palette: paper is black on white.
#pragma once

#include "btnarray.h"
#include "look.h"

#include <QColor>
#include <QImage>
#include <QPalette>

#include <cstdint>
#include <string>
#include <vector>

namespace ordano {

enum TTheme : std::uint8_t { thLight, thDark, thDesktop };

// "light", "dark", "as the desktop".
std::string themeName(TTheme theme);
TTheme nextTheme(TTheme theme);
// The settings' spelling and back; an unknown text is light.
std::string themeKey(TTheme theme);
TTheme themeFromKey(const std::string& key);

// New colours of the comforts, in the light look.
namespace colours {
inline constexpr QColor highlightCell(204, 232, 255); // a cell holding the highlighted number
inline constexpr QColor highlightOption(0, 96, 192);  // a highlighted option, bold
inline constexpr QColor mistakeCell(255, 222, 222);   // a cell beside a broken mark
inline constexpr QColor clockSolved(0, 112, 0);       // the clock of a solved puzzle
inline constexpr QColor statisticsCaption(128, 0, 128);
inline constexpr QColor focusFrame(0, 80, 192); // the dotted frame of the focused control
inline constexpr QColor logoText(30, 60, 140);  // the letters of the logo picture
} // namespace colours

class TPalette {
  public:
    bool dark = false;
    // The colour standing for a light colour. Unknown colours stay.
    QColor operator()(const QColor& light) const;
    // Text on a lime or red hint fill: black in both looks.
    QColor hintText() const { return colours::black; }
    TBtnColors buttons = DefaultBtnColors;
    // The window's background; invalid in light, which keeps the style's.
    QColor window;

    // Sets the window background and text colours of a widget (and its
    // children that inherit them); light gives back the style's palette.
    void applyTo(QWidget* w) const;
    // The palette of a label or button text in a light colour.
    void setTextColour(QWidget* w, const QColor& light) const;
    // A picture with each pixel of a light colour in the colour standing
    // for it, its transparency kept; light gives it back as it is.
    QImage recoloured(const QImage& picture, const QColor& light) const;
};

const TPalette& lightPalette();
const TPalette& darkPalette();
// desktop: dark when the desktop's window colour is dark.
const TPalette& paletteFor(TTheme theme, const QPalette& desktop);

// WCAG contrast ratio, 1 to 21.
double contrastRatio(const QColor& a, const QColor& b);

// A colour drawn on a background, in the light look, and the least
// contrast it needs: 4.5 for text, 3 for marks and frames. An invalid
// background stands for the window's colour.
struct TColourPair {
    std::string what;
    QColor foreground;
    QColor background;
    double least;
};
// Every pair the main window and the statistics window draw.
std::vector<TColourPair> colourPairs();

} // namespace ordano
