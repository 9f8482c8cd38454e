#include "tform1.h"

#include "accessible.h"
#include "boardaccessible.h"
#include "direction.h"
#include "formextras.h"
#include "ladder.h"
#include "look.h"
#include "ordano_settings.h"
#include "picturewindow.h"
#include "translate.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <array>
#include <cmath>

namespace ordano {

using namespace colours;

namespace {

// How a caption is painted, by its button's status: heights in pixels of the
// character cell; opaque: on the face colour, else on the body as drawn.
struct TCaptionStyle {
    int flatHeight;
    bool downBold;
    int downHeight;
    int hiHeight;
    bool opaque;
};

QString trForm(const char* text) {
    return QCoreApplication::translate("TForm1", text);
}

// Room left free between a caption and its button's outline, each side.
constexpr int captionMargin = 4;

// Draws a caption centred on its button. A caption wider than the button
// gets a smaller font: it never reaches the outline, nor past it (a bold
// highlighted caption would leave its ends beside the button).
void paintCaption(TBtnArray* a, std::uint8_t nr, TBtnStatus status, const QString& text,
                  const QColor& colour, const TCaptionStyle& style) {
    TCanvas& cv = a->Canvas();
    int height = style.flatHeight;
    bool bold = false;
    switch (status) {
    case stDown:
        height = style.downHeight;
        bold = style.downBold;
        break;
    case stHI:
        height = style.hiHeight;
        bold = true;
        break;
    default: break;
    }
    cv.font = cellHeightFont(height, bold);
    const int room = a->BtnWidth() - 2 * captionMargin;
    while (height > 8 && cv.textWidth(text) > room) cv.font = cellHeightFont(--height, bold);
    // In the window's look: captions keep their light names.
    const auto* form = dynamic_cast<const TForm1*>(a->window());
    cv.fontColor = form ? form->palette()(colour) : colour;
    btnPainted(a, nr, text);
    if (!style.opaque) cv.brushStyle = Qt::NoBrush;
    const TRect r = a->GetBtnRect(nr);
    cv.textOut(r.Left + (a->BtnWidth() - cv.textWidth(text)) / 2,
               r.Top + (a->BtnHeight() - cv.textHeight(text)) / 2, text);
}

QLabel* makeLabel(QWidget* parent, const char* text, QRect geometry, int height, QColor colour) {
    auto* label = new QLabel(trForm(text), parent);
    // A translation longer than the place grows it on both sides.
    const int extra =
        QFontMetrics(cellHeightFont(height)).horizontalAdvance(label->text()) - geometry.width();
    if (extra > 0) geometry.adjust(-(extra + 1) / 2, 0, extra / 2 + 1, 0);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFont(cellHeightFont(height));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    return label;
}

TBtnArray* makeArray(QWidget* parent, QPoint at, int rows, int columns, int width, int height,
                     int spacing, int border) {
    auto* a = new TBtnArray(parent);
    a->move(at);
    a->SetBtnShape(bsFlat);
    a->SetBtnEdge(1);
    a->SetRows(static_cast<std::uint8_t>(rows));
    a->SetColumns(static_cast<std::uint8_t>(columns));
    a->SetBtnWidth(static_cast<std::uint8_t>(width));
    a->SetBtnHeight(static_cast<std::uint8_t>(height));
    a->SetBtnSpacing(static_cast<std::uint8_t>(spacing));
    a->SetBorder(static_cast<std::uint8_t>(border));
    return a;
}

// ============================================================ the panel

// One button of the panel. Its caption is also what assistive technology
// reads it as.
struct TPanelBtn {
    // Translated in the context TForm1; nullptr: made by its array's row.
    const char* caption;
    QColor colour;
    // bkLatch: latching, in one group with its mates; else a group of its own.
    TBtnKind kind;
    // The hint's lamps at both ends.
    bool lamps = false;
};

// What a click on a button of an array does: the flow's handler, by the
// button, whether it went down and the mouse button.
using TPanelChange = void (*)(TGameFlow& flow, int nr, bool down, TMouseButton mouse);
// A caption made when it is painted.
using TMadeCaption = QString (*)(const TForm1& form, int nr);

// Where an array lies and how large its buttons are.
struct TArrayShape {
    QPoint at;
    int rows, columns, width, height, spacing, border;
};

// The heading above an array, also the group's name for assistive
// technology; an array without a heading has a name all the same.
struct THeading {
    QLabel* TForm1::*label;
    const char* text;
    QRect place;
};

// One array of the panel: its shape and heading, how its captions are painted,
// what its clicks do, and its buttons in order, row by row.
struct TPanelRow {
    TPanel panel;
    TBtnArray* TForm1::*array;
    TArrayShape shape;
    THeading heading;
    TCaptionStyle style;
    TPanelChange change;
    TMadeCaption madeCaption;
    const char* toolTip;
    std::array<TPanelBtn, 6> buttons;
};

constexpr THeading nameOnly(const char* name) {
    return {nullptr, name, {}};
}
constexpr TCaptionStyle plainCaption{20, false, 20, 22, true};
constexpr TCaptionStyle smallCaption{18, false, 18, 20, true};

// The panel as read, top down: a new button is one more entry here.
// clang-format off
constexpr TPanelRow panelRows[] = {
    {pnMenuBtn, &TForm1::menuBtn, {{296, 8}, 1, 4, 85, 30, 5, 0},
     nameOnly(QT_TRANSLATE_NOOP("TForm1", "menu")), plainCaption,
     [](TGameFlow& f, int nr, bool down, TMouseButton) { f.menuBtnBtnChange(nr, down); },
     nullptr, nullptr,
     {{{QT_TRANSLATE_NOOP("TForm1", "load"), blue, bkPush},
       {QT_TRANSLATE_NOOP("TForm1", "save"), blue, bkPush},
       {QT_TRANSLATE_NOOP("TForm1", "help"), purple, bkPush},
       {QT_TRANSLATE_NOOP("TForm1", "print"), gray, bkPush}}}},
    {pnSizeBtn, &TForm1::sizeBtn, {{688, 64}, 2, 3, 60, 30, 2, 2},
     {&TForm1::Label1, QT_TRANSLATE_NOOP("TForm1", "size"), {768, 40, 28, 18}},
     {18, true, 20, 20, true},
     [](TGameFlow& f, int nr, bool, TMouseButton) { f.sizeBtnBtnChange(nr); },
     // 4 x 4 to 9 x 9, in every language.
     [](const TForm1&, int nr) { return QString("%1 x %1").arg(nr + 4); },
     nullptr,
     {{{nullptr, black, bkLatch}, {nullptr, black, bkLatch}, {nullptr, black, bkLatch},
       {nullptr, black, bkLatch}, {nullptr, black, bkLatch}, {nullptr, black, bkLatch}}}},
    {pnModeBtn, &TForm1::modeBtn, {{688, 184}, 1, 3, 60, 36, 2, 2},
     {&TForm1::Label5, QT_TRANSLATE_NOOP("TForm1", "mode"), {760, 160, 40, 18}},
     {20, true, 20, 20, false},
     [](TGameFlow& f, int nr, bool, TMouseButton) { f.modeBtnBtnChange(nr); },
     nullptr, nullptr,
     {{{QT_TRANSLATE_NOOP("TForm1", "new"), black, bkLatch},
       {QT_TRANSLATE_NOOP("TForm1", "play"), black, bkLatch},
       {QT_TRANSLATE_NOOP("TForm1", "comp"), black, bkLatch}}}},
    {pnGoSolveBtn, &TForm1::goSolveBtn, {{816, 248}, 1, 1, 60, 36, 0, 0},
     nameOnly(QT_TRANSLATE_NOOP("TForm1", "computer solving")),
     {20, true, 20, 20, false},
     [](TGameFlow& f, int, bool down, TMouseButton) { f.goSolveBtnBtnChange(down); },
     nullptr, nullptr,
     {{{QT_TRANSLATE_NOOP("TForm1", "GO"), paleYellow, bkPush}}}},
    {pnOptionBtn, &TForm1::optionBtn, {{688, 304}, 3, 1, 140, 36, 5, 0},
     nameOnly(QT_TRANSLATE_NOOP("TForm1", "options and hints")), smallCaption,
     [](TGameFlow& f, int nr, bool down, TMouseButton) { f.optionBtnBtnChange(nr, down); },
     nullptr, nullptr,
     {{{QT_TRANSLATE_NOOP("TForm1", "show options"), blue, bkToggle},
       {QT_TRANSLATE_NOOP("TForm1", "recalc. options."), red, bkPush},
       {QT_TRANSLATE_NOOP("TForm1", "hint"), black, bkPush, true}}}},
    {pnBacktrackBtn, &TForm1::backtrackBtn, {{688, 456}, 1, 2, 65, 30, 5, 0},
     {&TForm1::Label4, QT_TRANSLATE_NOOP("TForm1", "backtracking"), {712, 432, 89, 18}},
     plainCaption,
     [](TGameFlow& f, int nr, bool down, TMouseButton) { f.backtrackBtnBtnChange(nr, down); },
     nullptr, nullptr,
     {{{QT_TRANSLATE_NOOP("TForm1", "save"), skyBlue, bkPush},
       {QT_TRANSLATE_NOOP("TForm1", "reload"), skyBlue, bkPush}}}},
    // In the free place between backtracking and CLEAR; the grade as chosen.
    {pnNewPuzzleBtn, &TForm1::newPuzzleBtn, {{688, 504}, 1, 2, 92, 30, 5, 0},
     nameOnly(QT_TRANSLATE_NOOP("TForm1", "new puzzle")),
     smallCaption,
     [](TGameFlow& f, int nr, bool down, TMouseButton b) { f.newPuzzleBtnBtnChange(nr, down, b); },
     [](const TForm1& form, int) { return translated(gradeMessage(form.flow.newGrade())); },
     QT_TRANSLATE_NOOP("TForm1", "a new puzzle of this size and grade (Ctrl+N); the grade: "
                                 "left click next, right click previous (Ctrl+G, "
                                 "Ctrl+Shift+G)"),
     {{{QT_TRANSLATE_NOOP("TForm1", "new puzzle"), green, bkPush}, {nullptr, purple, bkPush}}}},
    {pnClearBtn, &TForm1::clearBtn, {{688, 552}, 1, 1, 60, 36, 0, 0},
     nameOnly(QT_TRANSLATE_NOOP("TForm1", "clear")),
     {22, false, 22, 22, false},
     [](TGameFlow& f, int, bool down, TMouseButton) { f.clearBtnBtnChange(down); },
     nullptr, nullptr,
     {{{QT_TRANSLATE_NOOP("TForm1", "clear"), red, bkPush}}}},
    // Added below CLEAR, in the free part of the panel.
    {pnHistoryBtn, &TForm1::historyBtn, {{688, 600}, 1, 2, 65, 30, 5, 0},
     nameOnly(QT_TRANSLATE_NOOP("TForm1", "undo and redo")), plainCaption,
     [](TGameFlow& f, int nr, bool down, TMouseButton) { f.historyBtnBtnChange(nr, down); },
     nullptr, nullptr,
     {{{QT_TRANSLATE_NOOP("TForm1", "undo"), blue, bkPush},
       {QT_TRANSLATE_NOOP("TForm1", "redo"), blue, bkPush}}}},
    {pnCheckBtn, &TForm1::checkBtn, {{688, 640}, 1, 1, 135, 30, 0, 0},
     nameOnly(QT_TRANSLATE_NOOP("TForm1", "mistakes")), plainCaption,
     [](TGameFlow& f, int, bool down, TMouseButton) { f.checkBtnBtnChange(down); },
     nullptr, nullptr,
     {{{QT_TRANSLATE_NOOP("TForm1", "mistakes?"), red, bkPush}}}},
};
// clang-format on

// Every button of every array has an entry and a caption.
constexpr bool panelComplete() {
    for (const TPanelRow& row : panelRows) {
        const int count = row.shape.rows * row.shape.columns;
        if (count > static_cast<int>(row.buttons.size())) return false;
        for (int i = 0; i < count; ++i)
            if (!row.buttons[static_cast<std::size_t>(i)].caption && !row.madeCaption) return false;
    }
    return true;
}
static_assert(panelComplete());

const TPanelRow& panelRow(TPanel p) {
    for (const TPanelRow& row : panelRows)
        if (row.panel == p) return row;
    return panelRows[0];
}

} // namespace

// ============================================================ the board box

TBoardBox::TBoardBox(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TBoardBox::resizeBoard(int extent) {
    extent_ = extent;
    resize(zoomedRect(QRect(0, 0, extent, extent), zoom_).size());
    canvas_.setScale(zoom_ * devicePixelRatioF(), white);
    const double ratio = devicePixelRatioF();
    canvas_.setSize(QSize(extent, extent), white,
                    QSize(static_cast<int>(std::ceil(width() * ratio)),
                          static_cast<int>(std::ceil(height() * ratio))));
}

void TBoardBox::setZoom(double zoom) {
    zoom_ = zoom;
    resizeBoard(extent_);
}

void TBoardBox::paintEvent(QPaintEvent* event) {
    // Moved to a screen of another pixel ratio: the board is drawn again.
    if (canvas_.scale() != zoom_ * devicePixelRatioF() && onScaleChanged) {
        resizeBoard(extent_);
        onScaleChanged();
    }
    QPainter p(this);
    canvas_.paintOn(p, event->rect(), devicePixelRatioF());
}

void TBoardBox::updateLogical(const QRect& logical) {
    if (zoom_ == 1.0)
        QWidget::update(logical);
    else
        QWidget::update(zoomedRect(logical, zoom_).adjusted(-1, -1, 1, 1));
}

void TBoardBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = logicalPoint(event->position(), zoom_);
    if (onMouseMove) onMouseMove(at.x(), at.y());
}

void TBoardBox::mousePressEvent(QMouseEvent* event) {
    if (onMouseDown) onMouseDown(event->button());
}

void TBoardBox::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // After Qt has told of the board itself: the screen reader goes on to
    // the cursor's cell.
    QMetaObject::invokeMethod(
        this, [this] { boardFocused(this); }, Qt::QueuedConnection);
}

// ============================================================ window

// The program's own manual: beside the installed program, else in the source tree.
static std::string manualAddress() {
    const QString installed =
        QCoreApplication::applicationDirPath() + "/" + settings::installedManual;
    if (QFileInfo::exists(installed)) return QFileInfo(installed).canonicalFilePath().toStdString();
    return settings::sourceManual;
}

TForm1::TForm1(const QStringList& args, TPlatform* platform, QWidget* parent)
    : QWidget(parent), flow(*this, platform ? *platform : desktop, background) {
    // Before any control exists: with assistive technology on, the first
    // event of a control fixes its interface for good.
    installBoardAccessibility();
    setWindowTitle("Ordano");
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    setFont(cellHeightFont(16));
    setAutoFillBackground(true);

    const std::string help = *settings::helpAddress ? settings::helpAddress : manualAddress();
    flow.setAddresses(help, *settings::siteAddress ? settings::siteAddress : help + "#about");

    createControls();
    setUpButtons();
    scaled.layout.adoptChildren(this);
    scaled.onZoomChanged = [this] {
        redrawBoard();
        // A zoom told on the message line follows a resize by the user.
        if (zoomMessage_.id != mgNone && msglabel->text() == translated(zoomMessage_)) showZoom();
        if (pictureWindow && pictureWindow->isVisible()) pictureWindow->follow();
    };
    gamebox->onScaleChanged = [this] { redrawBoard(); };
    std::vector<std::string> arguments;
    for (const QString& a : args) arguments.push_back(a.toStdString());
    flow.formCreate(arguments);
    extras = new TFormExtras(*this);
    if (!extras->storeMessage.empty()) showMessage(TMessage::verbatim(extras->storeMessage));

    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect area = s->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

TForm1::~TForm1() {
    // The extras hear nothing of a window half gone: its palette and focus
    // change as its widgets go, when it is a TForm1 no more.
    if (extras) {
        removeEventFilter(extras);
        QObject::disconnect(qApp, nullptr, extras, nullptr);
    }
    // No result may come back to a window half gone.
    flow.stopBackgroundWork();
    background.waitAll();
}

void TForm1::createControls() {
    Image1 = new QLabel(this);
    Image1->setGeometry(32, 8, 79, 19);
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->setToolTip(trForm(QT_TRANSLATE_NOOP("TForm1", "visit website")));
    // Read as what a click does: the picture has no text.
    Image1->setAccessibleName(Image1->toolTip());
    logo_ = QImage(":/resources/logo.png");
    Image1->setPixmap(QPixmap::fromImage(logo_));
    Image1->setScaledContents(true);
    Image1->installEventFilter(this);
    Label2 = makeLabel(this, QT_TRANSLATE_NOOP("TForm1", "software V2.0"), QRect(120, 12, 79, 16),
                       13, black);

    gamebox = new TBoardBox(this);
    gamebox->move(32, boardTop);
    lampimage1 = QImage(":/resources/lamp.png");
    lampimage2 = lampimage1.mirrored(true, false);

    for (const TPanelRow& row : panelRows) {
        const THeading& h = row.heading;
        if (h.label) {
            this->*h.label = makeLabel(this, h.text, h.place, 16, gray);
            labelColours_.emplace_back(this->*h.label, gray);
        }
        const TArrayShape& sh = row.shape;
        TBtnArray* a =
            makeArray(this, sh.at, sh.rows, sh.columns, sh.width, sh.height, sh.spacing, sh.border);
        this->*row.array = a;
        a->setAccessibleName(h.label ? (this->*h.label)->text() : trForm(h.text));
        if (row.toolTip) a->setToolTip(trForm(row.toolTip));
        a->onBtnChange = [this, change = row.change](TBtnArray*, std::uint8_t nr, TBtnStatus s,
                                                     Qt::MouseButton mouse) {
            change(flow, nr, s == stDown, mouse == Qt::RightButton ? mbRight : mbLeft);
        };
        // Captions on the bodies the array drew.
        a->onBtnPaint = [this, row = &row](TBtnArray* a, std::uint8_t nr, TBtnStatus s) {
            const TPanelBtn& b = row->buttons[nr];
            // Gray would read as disabled among the dark look's light captions.
            const QColor colour = b.colour == gray && palette_->dark ? black : b.colour;
            paintCaption(a, nr, s, b.caption ? trForm(b.caption) : row->madeCaption(*this, nr),
                         colour, row->style);
            if (!b.lamps) return;
            const TRect r = a->GetBtnRect(nr);
            a->Canvas().draw(r.Left, r.Top + 3, lampimage1, white);
            a->Canvas().draw(r.Left + 100, r.Top + 3, lampimage2, white);
        };
        a->PaintAllBtns();
    }
    // Read, and stacked, as laid out: the menu above the board.
    menuBtn->stackUnder(gamebox);
    msglabel = makeLabel(this, "", QRect(8, 720, 825, 18), 16, black);
    labelColours_.emplace_back(Label2, black);
    labelColours_.emplace_back(msglabel, black);

    gamebox->onMouseMove = [this](int x, int y) { flow.gameboxMouseMove(x, y); };
    gamebox->onMouseDown = [this](Qt::MouseButton b) {
        flow.gameboxMouseDown(b == Qt::LeftButton    ? mbLeft
                              : b == Qt::RightButton ? mbRight
                                                     : mbMiddle);
    };
}

void TForm1::setUpButtons() {
    for (const TPanelRow& row : panelRows) {
        TBtnArray* a = this->*row.array;
        for (std::uint8_t i = 0; i < row.shape.rows * row.shape.columns; ++i) {
            // Latching buttons keep the kind and the one group of a new array.
            if (row.buttons[i].kind == bkLatch) continue;
            a->SetBtnKind(i, row.buttons[i].kind);
            a->SetBtnGroup(i, i);
        }
    }
}

TBtnArray* TForm1::panel(TPanel p) const {
    return this->*panelRow(p).array;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) {
        flow.Image1Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ============================================================ board drawing

void TForm1::boardChanged(const TRect& r) {
    gamebox->updateLogical(toQRect(r));
}

void TForm1::clearBoard() {
    TCanvas& cv = gamebox->Canvas();
    cv.brushColor = colour(white);
    cv.brushStyle = Qt::SolidPattern;
    cv.fillRect(0, 0, cv.size().width(), cv.size().height());
    gamebox->update();
}

void TForm1::drawCellFrame(int col, int row) {
    TCanvas& cv = gamebox->Canvas();
    const TRect r = cellRect(col, row);
    cv.penColor = colour(black);
    cv.penWidth = 1;
    cv.brushStyle = Qt::NoBrush;
    cv.rectangle(r.Left, r.Top, r.Right, r.Bottom);
    cv.brushStyle = Qt::SolidPattern;
    boardChanged(r);
}

void TForm1::frameBox(const TRect& r, const QColor& colour) {
    TCanvas& cv = gamebox->Canvas();
    cv.brushColor = this->colour(colour);
    cv.brushStyle = Qt::SolidPattern;
    cv.frameRect(r.Left, r.Top, r.Right, r.Bottom);
    boardChanged(r);
}

QColor TForm1::cellBackground(const TCellView& e) const {
    switch (e.tint) {
    case ctMistake: return colour(mistakeCell);
    case ctHighlight: return colour(highlightCell);
    default: return colour(white);
    }
}

void TForm1::paintCell(const TCellView& e, int col, int row) {
    TCanvas& cv = gamebox->Canvas();
    const TRect r = cellRect(col, row);
    // Inside the frame first: the frame again after, whole at any zoom.
    cv.brushStyle = Qt::SolidPattern;
    cv.brushColor = colour(white);
    cv.fillRect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
    drawCellFrame(col, row);
    const TRect box = numberBox(col, row);
    cv.brushColor = cellBackground(e);
    cv.fillRect(box);

    cv.brushStyle = Qt::NoBrush;
    if (e.number != 0) {
        cv.font = pointSizeFont(30);
        const QString text = QString::number(e.number);
        const int w = cv.textWidth(text), h = cv.textHeight(text);
        cv.fontColor = colour(e.wrongNumber            ? red
                              : e.source == csGiven    ? darkBlue
                              : e.source == csComputer ? orange
                                                       : black);
        // A digit larger than the box (huge text scaling) starts at the box's corner.
        cv.textOut(box.Left + std::max(0, (box.width() - w) / 2),
                   box.Top + std::max(0, (box.height() - h) / 2), text);
    }
    const int n = flow.puzzle().gridSize;
    for (int d = 1; d <= n; ++d) {
        const TOptionSet bit = numToBit(d);
        if (!(e.options & bit)) continue;
        const TRect o = optionBox(col, row, d);
        cv.fontColor = colour(d == e.highlightOption ? highlightOption : darkGray);
        cv.font = cellHeightFont(14, d == e.highlightOption);
        cv.textOut(o.Left + 2, o.Top, QString::number(d));
    }
    // A hint: its reasons lime, what it deletes red.
    for (int d = 1; d <= n; ++d) {
        const TOptionSet bit = numToBit(d);
        if (!((e.lime | e.red) & bit)) continue;
        const TRect o = optionBox(col, row, d);
        cv.brushStyle = Qt::SolidPattern;
        cv.brushColor = colour(e.red & bit ? red : lime);
        cv.fillRect(o);
        cv.brushStyle = Qt::NoBrush;
        cv.font = cellHeightFont(14);
        cv.fontColor = palette_->hintText();
        cv.textOut(o.Left + 2, o.Top, QString::number(d));
    }
    cv.brushStyle = Qt::SolidPattern;
    if (e.pointed != 0) frameBox(optionBox(col, row, e.pointed), red);

    cv.penWidth = 1;
    cv.brushStyle = Qt::NoBrush;
    if (e.cursor) {
        cv.penColor = colour(amber);
        for (int i = 1; i <= 5; ++i) cv.rectangle(r.Left + i, r.Top + i, r.Right - i, r.Bottom - i);
    }
    // Three pixels just inside the frame, over the cursor's outer lines.
    if (e.framed) {
        cv.penColor = colour(red);
        for (int i = 1; i <= 3; ++i) cv.rectangle(r.Left + i, r.Top + i, r.Right - i, r.Bottom - i);
    }
    cv.brushStyle = Qt::SolidPattern;
    boardChanged(r);
}

void TForm1::paintSign(const TSignView& s, int col, int row, TDirection axis) {
    TCanvas& cv = gamebox->Canvas();
    const bool down = axis == drDown;
    const TRect r = down ? downMarkPlace(col, row) : rightMarkPlace(col, row);
    // A doubtful sign's frame is longer and thicker than the place's own.
    const int across = 1, along = 4;
    const TRect around =
        down ? TRect{r.Left - along, r.Top - across, r.Right + along, r.Bottom + across}
             : TRect{r.Left - across, r.Top - along, r.Right + across, r.Bottom + along};
    cv.brushColor = colour(white);
    cv.brushStyle = Qt::SolidPattern;
    cv.fillRect(around);
    if (isMark(s.mark)) {
        // Broken: red and bolder, to be seen at a glance.
        cv.penColor = colour(s.broken ? red : black);
        cv.penWidth = s.broken ? 3 : 2;
        // The last pixel of the second arm stays blank.
        const TDirectionInfo& tip = directions[markTip(axis, s.mark)];
        const TChevron v =
            chevron(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1, tip.dcol, tip.drow);
        cv.moveTo(v.startX, v.startY);
        cv.lineTo(v.tipX, v.tipY);
        cv.lineTo(v.endX, v.endY);
        cv.penWidth = 1;
    }
    if (s.place) frameBox(r, red);
    if (s.doubtful) {
        const QColor pure(255, 0, 0);
        frameBox(around, pure);
        frameBox({around.Left + 1, around.Top + 1, around.Right - 1, around.Bottom - 1}, pure);
    }
    boardChanged({around.Left - 1, around.Top - 1, around.Right + 1, around.Bottom + 1});
}

void TForm1::paintCheckFault(const TBoardView& v, bool shown) {
    const int n = v.size;
    TRect r;
    switch (v.fault) {
    case cfCell: r = cellRect(v.faultCol, v.faultRow); break;
    case cfRow:
        r = {cellRect(1, v.faultRow).Left, cellRect(1, v.faultRow).Top,
             cellRect(n, v.faultRow).Right, cellRect(n, v.faultRow).Bottom};
        break;
    case cfColumn:
        r = {cellRect(v.faultCol, 1).Left, cellRect(v.faultCol, 1).Top,
             cellRect(v.faultCol, n).Right, cellRect(v.faultCol, n).Bottom};
        break;
    default: return;
    }
    // Two pixels on and just outside the cells' frame: the cursor and the
    // marks keep their places.
    TCanvas& cv = gamebox->Canvas();
    cv.brushStyle = Qt::NoBrush;
    cv.penWidth = 1;
    cv.penColor = colour(shown ? red : white);
    cv.rectangle(r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1);
    cv.rectangle(r.Left, r.Top, r.Right, r.Bottom);
    cv.brushStyle = Qt::SolidPattern;
    boardChanged({r.Left - 2, r.Top - 2, r.Right + 2, r.Bottom + 2});
    if (!shown)
        for (const auto [col, row] : flow.puzzle().cells()) {
            const TRect c = cellRect(col, row);
            if (c.Right >= r.Left && c.Left <= r.Right && c.Bottom >= r.Top && c.Top <= r.Bottom)
                drawCellFrame(col, row);
        }
}

void TForm1::showBoard(const TBoardView& view) {
    pointPicture();
    const bool whole = !shown_ || shown_->size != view.size;
    if (whole) clearBoard();
    const int n = view.size;
    bool cellsDrawn = whole;
    for (int row = 1; row <= n; ++row)
        for (int col = 1; col <= n; ++col) {
            const TCellView& e = view.cell(col, row);
            if (whole) {
                paintCell(e, col, row);
                if (col < n) paintSign(e.right, col, row, drRight);
                if (row < n) paintSign(e.down, col, row, drDown);
                continue;
            }
            const TCellView& was = shown_->cell(col, row);
            if (e == was) continue;
            TCellView cellOnly = e;
            cellOnly.right = was.right;
            cellOnly.down = was.down;
            if (!(cellOnly == was)) {
                paintCell(e, col, row);
                cellsDrawn = true;
            }
            if (col < n && !(e.right == was.right)) paintSign(e.right, col, row, drRight);
            if (row < n && !(e.down == was.down)) paintSign(e.down, col, row, drDown);
        }
    if (!whole && !view.sameFault(*shown_)) paintCheckFault(*shown_, false);
    // Cells drawn again covered the inner line of the fault's frame.
    if (whole || cellsDrawn || !shown_->sameFault(view)) paintCheckFault(view, true);
    shown_ = view;
    if (cellsDrawn) boardCellsDrawn(gamebox);
    boardCursorShown(gamebox);
}

void TForm1::redrawBoard() {
    // The canvas was cleared: everything again.
    shown_.reset();
    showBoard(flow.boardView());
    update();
}

// ============================================================ TGameScreen

void TForm1::boardResized() {
    const int n = flow.puzzle().gridSize;
    shown_.reset();
    gamebox->resizeBoard(boardExtent(n));
    scaled.layout.place(gamebox, QPoint(boardLeft(n), boardTop));
    update();
}

void TForm1::showMessage(const TMessage& message) {
    msglabel->setText(translated(message));
    if (extras) extras->messageShown();
}

void TForm1::setCaption(const TMessage& caption) {
    setWindowTitle(translated(caption));
}

void TForm1::pressButton(TPanel p, int nr) {
    panel(p)->PressBtn(static_cast<std::uint8_t>(nr));
}

void TForm1::releaseButton(TPanel p, int nr) {
    panel(p)->ReleaseBtn(static_cast<std::uint8_t>(nr));
}

void TForm1::setPanelEnabled(TPanel p, bool enabled) {
    panel(p)->setEnabled(enabled);
}

void TForm1::processPendingEvents() {
    // Paints, but keeps the mouse and keys for later: a release handled here,
    // inside the press handler of the button being pressed, would be lost.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TForm1::showPrintWindow() {
    if (onShowPrintWindow) onShowPrintWindow();
}

void TForm1::repaintPanel(TPanel p) {
    // Button by button: a full repaint would forget the button being pressed.
    TBtnArray* a = panel(p);
    for (std::uint8_t i = 0; i < a->Rows() * a->Columns(); ++i) {
        const TBtnStatus s = a->GetBtnStatus(i);
        a->PaintBtn(i, s == stFlat && i == a->HotBtn() ? stHI : s);
    }
}

// ============================================================ window events

void TForm1::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect board = scaled.layout.logicalRect(gamebox);
    const int L = board.x(), T = board.y(), W = gamebox->Canvas().size().width(),
              H = gamebox->Canvas().size().height();
    // Two outlines hugging the board; the board covers the rest of the picture.
    const double deviceRatio = devicePixelRatioF();
    const bool rescaled = boardFrame_.setScale(scaled.zoom() * deviceRatio, colour(white));
    if (boardFrame_.setSize(QSize(W + 4, H + 4), colour(white)) || rescaled ||
        boardFrame_.penColor != colour(gray)) {
        boardFrame_.brushColor = colour(white);
        boardFrame_.fillRect(0, 0, W + 4, H + 4);
        boardFrame_.penColor = colour(gray);
        boardFrame_.bevel({0, 0, W + 4, H + 4}, 2, colour(gray), colour(gray));
    }
    const QRect frame = zoomedRect(QRect(L - 2, T - 2, W + 4, H + 4), scaled.zoom())
                            .translated(scaled.layout.offset());
    if (deviceRatio == 1.0 && scaled.zoom() == 1.0)
        p.drawImage(frame.topLeft(), boardFrame_.image());
    else
        p.drawImage(QRectF(frame), boardFrame_.image(), QRectF(boardFrame_.image().rect()));
    scaled.transform(p);
    p.setFont(cellHeightFont(16));
    p.setPen(colour(black));
    const QFontMetrics fm(p.font());
    for (int c = 1; c <= flow.puzzle().gridSize; ++c) {
        const int d = cellPitch * c - 35;
        p.drawText(L + d, T - 20 + fm.ascent(), QString::number(c));
        p.drawText(L - 15, T + d + fm.ascent(), QString(QChar(rowLetter(c))));
    }
    p.setPen(QPen(colour(gray), 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(718, 184, 718, 130);
    p.drawLine(782, 220, 782, 304);
    p.drawLine(845, 220, 845, 248);
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (flow.mayDiscardGame()) {
        flow.stopBackgroundWork();
        saveLooks();
        event->accept();
    } else {
        event->ignore();
    }
}

namespace {

// The flow's key for an action of the table; kyOther for the rest.
TKey flowKey(TKeyAction action) {
    switch (action) {
    case kaRight: return kyRight;
    case kaLeft: return kyLeft;
    case kaUp: return kyUp;
    case kaDown: return kyDown;
    case kaSpace: return kySpace;
    case kaBackspace: return kyBackspace;
    case kaDelete: return kyDelete;
    case kaEnter: return kyEnter;
    case kaEscape: return kyEscape;
    case kaUndo: return kyUndo;
    case kaRedo: return kyRedo;
    case kaCompare: return kyCompare;
    case kaNewPuzzle: return kyNewPuzzle;
    case kaNextGrade: return kyNextGrade;
    case kaPreviousGrade: return kyPreviousGrade;
    default: return kyOther;
    }
}

} // namespace

// Every key is looked up once in the key table (keytable.h).
void TForm1::keyPressEvent(QKeyEvent* event) {
    const TKeyAction action = keyAction(event->key(), event->modifiers());
    if (lookKey(action, event->key())) return;
    switch (action) {
    case kaNothing: return;
    case kaQuit: close(); return;
    case kaPaste: pasteFromClipboard(); return;
    case kaClock: extras->setClockShown(!extras->clockShown()); return;
    case kaStatistics: extras->showStatistics(); return;
    case kaCopy: extras->copyPuzzle(); return;
    case kaSave: flow.menuBtnBtnChange(miSave, true); return;
    case kaLoad: flow.menuBtnBtnChange(miLoad, true); return;
    // The day by this computer's clock and time zone.
    case kaDaily: flow.playDaily(QDate::currentDate().toString(Qt::ISODate).toStdString()); return;
    // Escape closes the picture read, unless there is work to stop.
    case kaEscape:
        if (pictureWindow && pictureWindow->isVisible() && !flow.reading() && !flow.generating()) {
            pictureWindow->close();
            return;
        }
        break;
    // Ctrl keys: nothing typed.
    case kaUndo:
    case kaRedo:
    case kaNewPuzzle:
    case kaNextGrade:
    case kaPreviousGrade: flow.formKeyDown(flowKey(action)); return;
    default: break;
    }
    // The cursor keys, and any other key: the flow paints the cursor again
    // and reads a typed digit, u or r.
    flow.formKeyDown(flowKey(action));
    const QString text = event->text();
    if (text.size() == 1 && text[0].unicode() < 128) flow.formKeyPress(text[0].toLatin1());
}

// ============================================================ looks

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    scaled.windowResized();
}

void TForm1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The desktop's colours changed: "as the desktop" follows them.
    if (event->type() == QEvent::ApplicationPaletteChange && theme_ == thDesktop) applyPalette();
}

void TForm1::setTheme(TTheme theme) {
    theme_ = theme;
    applyPalette();
    saveLooks();
}

void TForm1::applyPalette() {
    palette_ = &paletteFor(theme_, QGuiApplication::palette());
    palette_->applyTo(this);
    for (const auto& [label, light] : labelColours_) palette_->setTextColour(label, light);
    Image1->setPixmap(QPixmap::fromImage(palette_->recoloured(logo_, logoText)));
    // The arrays have no meta-object of their own: findChildren would find every widget.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (auto* a = dynamic_cast<TBtnArray*>(w)) a->setColors(palette_->buttons);
    if (pictureWindow) pictureWindow->setLook(*palette_);
    redrawBoard();
}

void TForm1::useSettings(QSettings* settings) {
    settings_ = settings;
    if (!settings_) return;
    scaled.restore(*settings_, "window");
    const TTheme theme = themeFromKey(settings_->value("looks/theme").toString().toStdString());
    if (theme != theme_) {
        theme_ = theme;
        applyPalette();
    }
}

void TForm1::saveLooks() {
    if (!settings_) return;
    scaled.save(*settings_, "window");
    settings_->setValue("looks/theme", QString::fromStdString(themeKey(theme_)));
}

void TForm1::showZoom() {
    // The zoom asked for: the window system may resize the window later.
    zoomMessage_ = TMessage(mgZoom, std::lround(scaled.requestedZoom() * 100));
    showMessage(zoomMessage_);
}

bool TForm1::lookKey(TKeyAction action, int key) {
    if (scaled.zoomKey(action)) {
        showZoom();
        saveLooks();
        return true;
    }
    if (action == kaTheme) {
        setTheme(nextTheme(theme_));
        const TMessage light(mgThemeLight), dark(mgThemeDark);
        showMessage(theme_ == thDesktop ? TMessage(mgColoursOfDesktop, TMessage(mgThemeDesktop),
                                                   palette_->dark ? dark : light)
                                        : TMessage(mgColours, theme_ == thDark ? dark : light));
        return true;
    }
    // Ctrl+1 .. Ctrl+9 highlight a number; the same again takes it away.
    if (action == kaHighlight) {
        flow.highlightNumber(key - Qt::Key_0);
        return true;
    }
    return false;
}

} // namespace ordano
