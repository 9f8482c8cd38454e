// Try the button array and the thumbwheel by hand: arrays of every kind and
// shape, two knobs, and a log of the events they fire.
#include "btnarray.h"
#include "rotationbtn.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QWidget>

#include <array>

using namespace ordano;

namespace {

const char* statusName(TBtnStatus s) {
    switch (s) {
    case stHidden: return "hidden";
    case stFlat: return "flat";
    case stDown: return "down";
    case stHI: return "HI";
    }
    // Stands after the switch rather than in a default, so a compiler that checks enum switches
    // can still report a status left without a case.
    return "?";
}

const char* buttonName(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton: return "left";
    case Qt::RightButton: return "right";
    case Qt::MiddleButton: return "middle";
    default: return "other";
    }
}

// Caption centred on the button, bold and larger while pointed at.
void paintCaption(TBtnArray* a, std::uint8_t nr, TBtnStatus status, const QString& text,
                  QColor color, bool opaque) {
    TCanvas& c = a->Canvas();
    const TRect r = a->GetBtnRect(nr);
    c.font = QFont("Arial");
    // Size and weight go in before the text is measured below, so a HI caption is centred by its
    // larger, bold extent.
    c.font.setPixelSize(status == stHI ? 17 : 15);
    c.font.setBold(status == stHI);
    c.fontColor = color;
    // Switches the fill off but never on: an opaque caption takes the brush as the canvas has it.
    if (!opaque) c.brushStyle = Qt::NoBrush;
    // Half the spare room goes before the text: on a button 85 wide, a caption 45 wide starts (85
    // - 45) / 2 = 20 pixels in. A caption wider than its button gives a negative offset and starts
    // left of it.
    c.textOut(r.Left + (a->BtnWidth() - c.textWidth(text)) / 2,
              r.Top + (a->BtnHeight() - c.textHeight(text)) / 2, text);
}

TBtnArray* makeArray(QWidget* parent, QPoint at, int rows, int columns, int w, int h, int spacing,
                     int border, TBtnShape shape, int edge) {
    // Created with new and not deleted here: the parent widget owns it.
    auto* a = new TBtnArray(parent);
    a->SetRows(rows);
    a->SetColumns(columns);
    a->SetBtnWidth(w);
    a->SetBtnHeight(h);
    a->SetBtnSpacing(spacing);
    a->SetBorder(border);
    a->SetBtnShape(shape);
    a->SetBtnEdge(edge);
    a->move(at);
    return a;
}

QLabel* makeLabel(QWidget* parent, QPoint at, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->move(at);
    return l;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Declared after app, so it is destroyed first; widgets must be gone before the QApplication
    // is.
    QWidget window;
    window.setWindowTitle("Ordano controls");
    window.setFixedSize(820, 560);
    window.setFont(QFont("Arial", 10));

    auto* log = new QPlainTextEdit(&window);
    log->setReadOnly(true);
    log->setGeometry(500, 300, 300, 240);
    auto say = [log](const QString& line) { log->appendPlainText(line); };
    // Builds one handler per array. The handler keeps the pointer name, not a copy of the text, so
    // pass a string that lives as long as the array, such as a literal.
    auto logChange = [say](const char* name) {
        return [say, name](TBtnArray*, std::uint8_t nr, TBtnStatus s, Qt::MouseButton b) {
            // Pressing button 2 of "push" with the left button logs "push: button 2 down (left)".
            // The last arg call fills %3 and %4 together.
            say(QString("%1: button %2 %3 (%4)")
                    .arg(name)
                    .arg(nr)
                    .arg(statusName(s), buttonName(b)));
        };
    };

    // Push buttons, each its own group, flat shape.
    makeLabel(&window, {16, 8}, "push (flat, edge 1)");
    // Static, so the paint handler can use it without a capture. The handler indexes it by button
    // number unchecked, so it needs an entry for each of the array's four buttons.
    static const std::array<const char*, 4> menu{"load", "save", "help", "print"};
    auto* push = makeArray(&window, {16, 28}, 1, 4, 85, 30, 5, 0, bsFlat, 1);
    for (int i = 0; i < 4; ++i) {
        push->SetBtnKind(i, bkPush);
        push->SetBtnGroup(i, i);
    }
    push->onBtnPaint = [](TBtnArray* a, std::uint8_t nr, TBtnStatus s) {
        paintCaption(a, nr, s, menu[nr], Qt::blue, true);
    };
    push->onBtnChange = logChange("push");

    // A radio group of latching buttons (the reset state), and a copy that
    // can be disabled.
    makeLabel(&window, {16, 72}, "latch radio group (flat)");
    auto sizeCaption = [](TBtnArray* a, std::uint8_t nr, TBtnStatus s) {
        // Buttons 0 to 5 of the 2 by 3 arrays read "4 x 4" to "9 x 9".
        const int n = nr + 4;
        paintCaption(a, nr, s, QString("%1 x %2").arg(n).arg(n), Qt::black, true);
    };
    auto* radio = makeArray(&window, {16, 92}, 2, 3, 60, 30, 2, 2, bsFlat, 1);
    radio->onBtnPaint = sizeCaption;
    radio->onBtnChange = logChange("radio");
    // Button 1 is the one captioned "5 x 5".
    radio->PressBtn(1);
    auto* disabled = makeArray(&window, {230, 92}, 2, 3, 60, 30, 2, 2, bsFlat, 1);
    disabled->onBtnPaint = sizeCaption;
    disabled->onBtnChange = logChange("second radio");
    disabled->PressBtn(4);
    auto* enable = new QCheckBox("enabled", &window);
    // Ticked before the connection is made, so this first toggled signal reaches nobody. The array
    // starts enabled like any new widget, and the two agree.
    enable->setChecked(true);
    enable->move(420, 110);
    QObject::connect(enable, &QCheckBox::toggled, disabled, &QWidget::setEnabled);

    // Toggle, push and latch side by side, edge 2.
    makeLabel(&window, {16, 170}, "toggle / push / latch (flat, edge 2, tall)");
    static const std::array<const char*, 3> mixed{"toggle", "push", "latch"};
    auto* kinds = makeArray(&window, {16, 190}, 1, 3, 110, 40, 4, 4, bsFlat, 2);
    // Button 2 is given no kind and button 0 no group: they keep what the array starts with, which
    // for the kind is the latch its caption names.
    kinds->SetBtnKind(0, bkToggle);
    kinds->SetBtnKind(1, bkPush);
    kinds->SetBtnGroup(1, 1);
    kinds->SetBtnGroup(2, 2);
    kinds->onBtnPaint = [](TBtnArray* a, std::uint8_t nr, TBtnStatus s) {
        paintCaption(a, nr, s, mixed[nr], Qt::darkRed, false);
    };
    kinds->onBtnChange = logChange("kinds");

    // 3D shapes: the default array, and a bigger one with two groups.
    makeLabel(&window, {16, 250}, "3D defaults (radio)");
    // Bypasses makeArray, which would overwrite the very defaults shown here.
    auto* def = new TBtnArray(&window);
    def->move(16, 270);
    def->onBtnChange = logChange("3D defaults");
    makeLabel(&window, {180, 250}, "3D edge 2: rows 0-1 one group, row 2 toggles");
    auto* grid = makeArray(&window, {180, 270}, 3, 4, 50, 36, 3, 6, bs3D, 2);
    // Four columns put buttons 0 to 7 in rows 0 and 1. The last row uses its own indices 8 to 11
    // as groups, which can't collide with group 1.
    for (int i = 0; i < 8; ++i) grid->SetBtnGroup(i, 1);
    for (int i = 8; i < 12; ++i) {
        grid->SetBtnKind(i, bkToggle);
        grid->SetBtnGroup(i, i);
    }
    grid->onBtnPaint = [](TBtnArray* a, std::uint8_t nr, TBtnStatus s) {
        paintCaption(a, nr, s, QString::number(nr), Qt::black, true);
    };
    grid->onBtnChange = logChange("3D grid");

    // Knobs: the print window's scale knob and a horizontal one.
    makeLabel(&window, {500, 8}, "vertical knob (0..15)");
    auto* vknob = new TRotationBtn(&window);
    vknob->move(500, 30);
    vknob->resize(30, 100);
    vknob->setMaximum(15);
    vknob->setPosition(10);
    // The handler is attached only after setPosition, so the label gets its starting value by
    // hand; keep the two in step.
    auto* vlabel = makeLabel(&window, {540, 70}, "10   ");
    // The position is a uint8_t, which promotes to int here, so the label shows a number and not a
    // character.
    vknob->onChange = [vlabel](TRotationBtn*, std::uint8_t p) { vlabel->setNum(p); };

    makeLabel(&window, {500, 150}, "horizontal knob (0..50, 3 pixels a step)");
    auto* hknob = new TRotationBtn(&window);
    hknob->move(500, 172);
    hknob->setOrientation(orHorizontal);
    hknob->setPixelratio(3);
    hknob->setMaximum(50);
    hknob->setNotchColor(QColor(0, 0, 160));
    hknob->setBorderwidth(1);
    auto* hlabel = makeLabel(&window, {640, 178}, "0    ");
    hknob->onChange = [hlabel](TRotationBtn*, std::uint8_t p) { hlabel->setNum(p); };

    makeLabel(&window, {16, 420}, "Buttons react to any mouse button; the log shows onBtnChange.");
    window.show();
    return app.exec();
}
