// The colours and fonts of the two windows and of the printed page.
#pragma once

#include <QColor>
#include <QFont>

namespace ordano {

namespace colours {

inline constexpr QColor white(255, 255, 255);
inline constexpr QColor black(0, 0, 0);
inline constexpr QColor gray(128, 128, 128);
inline constexpr QColor darkGray(96, 96, 96);
inline constexpr QColor red(255, 0, 0);
inline constexpr QColor lime(0, 255, 0);
inline constexpr QColor green(0, 128, 0);
inline constexpr QColor blue(0, 0, 255);
inline constexpr QColor darkBlue(0, 0, 207);
inline constexpr QColor skyBlue(0, 128, 255);
inline constexpr QColor purple(192, 0, 192);
inline constexpr QColor magenta(255, 0, 255);
inline constexpr QColor orange(255, 128, 0);
inline constexpr QColor amber(240, 160, 0);
inline constexpr QColor paleYellow(255, 255, 96);
inline constexpr QColor lightYellow(255, 255, 224);
inline constexpr QColor gridBlue(224, 224, 255);

} // namespace colours

// Arial, in the three measures the windows give their fonts in.

// The character cell (ascent plus descent, internal leading included) is
// cellHeight pixels high; no antialiasing, as on the board and the buttons.
QFont cellHeightFont(int cellHeight, bool bold = false);
// The em is pixelSize pixels high: a character height without internal leading.
QFont pixelSizeFont(int pixelSize, bool bold = false);
// pointSize points, so the pixels follow the screen's resolution.
QFont pointSizeFont(int pointSize, bool bold = false);

} // namespace ordano
