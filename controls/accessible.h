// What assistive technology (AT-SPI on Linux) is told about the controls: a
// button array is a group of buttons, each with its caption and state; the
// knob is a slider with its position as value.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace ordano {

class TBtnArray;

// The captions a button array's buttons are read with; the arrays draw them
// only as pixels. Kept on the array as a property, so they follow it.
void setBtnCaptions(TBtnArray* array, const QStringList& captions);
QStringList btnCaptions(const TBtnArray* array);
// One caption, as its button was painted with it.
void setBtnCaption(TBtnArray* array, int nr, const QString& caption);
// A button was painted with its caption: assistive technology hears of a new
// caption or of the button going down or up (only while it listens).
void btnPainted(TBtnArray* array, int nr, const QString& caption);

// Lets Qt's accessibility layer find the interfaces of the controls; calling
// it again changes nothing.
void installControlsAccessibility();

} // namespace ordano
