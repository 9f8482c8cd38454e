/*
 * Runs the modal window in which puzzles are arranged, dragged and scaled on a page and sent to a
 * printer or a PDF file. The page object holds positions, selection, orientation and scale;
 * handlers change it, and redrawPage paints the unselected puzzles into pageBitmap, copies that to
 * viewBitmap and adds the selected one there. A drag repeats just the copy and the selected
 * puzzle. preparePrintWindow makes both bitmaps, so it comes before any drawing. A fill adds new
 * puzzles through callbacks that use the window, so it is stopped when the window closes.
 */
#include "tprintform.h"

#include <algorithm>

#include "accessible.h"
#include "keytable.h"
#include "ladder.h"
#include "look.h"
#include "ordano_settings.h"

#include <QApplication>
#include <QBitmap>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include <cmath>
#include <random>

namespace ordano {

using namespace colours;

namespace {

// Labels draw their text with WindowText and buttons with ButtonText, so setting the three roles
// together serves both kinds of control. applyTextColours reads ButtonText back for labels too and
// relies on this.
void setTextColour(QWidget* w, const QColor& colour) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, colour);
    pal.setColor(QPalette::ButtonText, colour);
    pal.setColor(QPalette::Text, colour);
    w->setPalette(pal);
}

QLabel* makeLabel(QWidget* parent, const QString& text, QPoint at, int height) {
    auto* label = new QLabel(text, parent);
    label->setFont(pixelSizeFont(height));
    label->move(at);
    label->adjustSize();
    return label;
}

// A sunken text field.
QLabel* makeStaticText(QWidget* parent, QRect geometry, QFont font, Qt::Alignment align) {
    auto* text = new QLabel(parent);
    text->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    text->setGeometry(geometry);
    text->setFont(font);
    text->setAlignment(align | Qt::AlignVCenter);
    return text;
}

QPushButton* makeSpeedButton(QWidget* parent, const QString& caption, QRect geometry, QFont font,
                             const QColor& colour) {
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(geometry);
    b->setFont(font);
    // A click leaves the keyboard focus where it was, so the space bar does not press the same
    // button again.
    b->setFocusPolicy(Qt::NoFocus);
    setTextColour(b, colour);
    return b;
}

} // namespace

// One arg call replaces both %1, so a size of 9 reads "9 x 9".
QString doesNotFitMessage(int n) {
    return QCoreApplication::translate("Tprintform",
                                       "%1 x %1 puzzle does not fit on the page at this scale")
        .arg(n);
}

QColor readableOn(const QColor& colour, const QColor& background, double least) {
    // Toward black on a light background, toward white on a dark one.
    const QColor target =
        contrastRatio(Qt::black, background) >= contrastRatio(Qt::white, background)
            ? QColor(Qt::black)
            : QColor(Qt::white);
    QColor c = colour;
    // Mixes in 2 percent more of the target at a step and stops at the first mix that reaches the
    // contrast, so the colour moves no further than it must. A colour with enough contrast comes
    // back unchanged. Step 50 gives t = 1, pure black or white, which ends the loop even if least
    // cannot be reached.
    for (int step = 1; step <= 50 && contrastRatio(c, background) < least; ++step) {
        const double t = step / 50.0;
        c = QColor::fromRgbF(static_cast<float>(colour.redF() * (1 - t) + target.redF() * t),
                             static_cast<float>(colour.greenF() * (1 - t) + target.greenF() * t),
                             static_cast<float>(colour.blueF() * (1 - t) + target.blueF() * t));
    }
    return c;
}

QString captionText(const QWidget* w) {
    if (const auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    return {};
}

// The width a control leaves for its text. Buttons and check boxes ask their style, since the
// border and the indicator depend on it; other widgets have their contents rectangle. fitCaptions
// takes this from the full width to learn how much the text cannot use.
int captionRoom(const QWidget* w) {
    if (const auto* b = qobject_cast<const QPushButton*>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        return b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b).width();
    }
    if (const auto* c = qobject_cast<const QCheckBox*>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(c);
        opt.text = c->text();
        return c->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, c).width();
    }
    return w->contentsRect().width();
}

QString scaleRefusedMessage(double wanted, double kept) {
    return QCoreApplication::translate("Tprintform",
                                       "no room for every puzzle at scale %1: scale %2 kept")
        .arg(formatScale(wanted), formatScale(kept));
}

QString formatScale(double scale) {
    // "0.0#": two decimals, the second dropped when it is zero.
    QString s = QLocale().toString(scale, 'f', 2);
    // A single character goes, so 1.00 becomes 1.0 and keeps a decimal, while 0.75 stays whole.
    if (s.endsWith('0')) s.chop(1);
    return s;
}

// ============================================================ the preview box

TPreviewBox::TPreviewBox(QWidget* parent) : QWidget(parent) {
    // Qt then does not erase the widget before a paint. In return paintEvent has to fill the whole
    // area, which is why it paints white as long as onPaint is unset.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPreviewBox::setZoom(double zoom) {
    zoom_ = zoom;
    // Setting the same logical size again recomputes the widget's size in pixels for the new zoom;
    // the logical size itself does not change.
    setLogicalSize(logicalSize_);
}

void TPreviewBox::setLogicalSize(QSize size) {
    logicalSize_ = size;
    resize(zoomedRect(QRect(QPoint(), size), zoom_).size());
}

void TPreviewBox::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    if (onPaint)
        onPaint(p, event->rect());
    else
        p.fillRect(event->rect(), white);
}

// The three mouse handlers turn the widget position back into a logical point with the current
// zoom. The callbacks therefore get preview pixels, the unit of calcPuzzleRect and puzzleAt, and
// need not know the zoom.
void TPreviewBox::mousePressEvent(QMouseEvent* event) {
    const QPoint at = logicalPoint(event->position(), zoom_);
    if (onMouseDown) onMouseDown(event->button(), at.x(), at.y());
}

void TPreviewBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = logicalPoint(event->position(), zoom_);
    if (onMouseMove) onMouseMove(at.x(), at.y());
}

void TPreviewBox::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = logicalPoint(event->position(), zoom_);
    if (onMouseUp) onMouseUp(event->button(), at.x(), at.y());
}

// ============================================================ window

Tprintform::Tprintform(QWidget* parent, TPrintPlatform* platform, TBackground* background)
    : QDialog(parent), ownBackground_(background ? nullptr : std::make_unique<TQtBackground>()),
      fillSeries_(background ? *background : *ownBackground_) {
    // Before any event about a control fixes its interface for good.
    installControlsAccessibility();
    // A platform passed in is borrowed and must last as long as the window uses it. Without one
    // the window makes and owns the desktop's, and platform_ points to the one in use either way.
    if (platform) {
        platform_ = platform;
    } else {
        desktop_ = std::make_unique<TQtPrintPlatform>();
        platform_ = desktop_.get();
    }
    setObjectName("printform");
    setWindowTitle(QCoreApplication::translate("Tprintform", "Ordano print page"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setModal(true);
    // Comes before the colour table and the caption list, which store pointers to the controls
    // made here.
    createControls();
    textColours_ = {{StaticText1, black}, {printbtn, black}, {SpeedButton1, green},
                    {deleteBtn, magenta}, {clearBtn, red},   {fillBtn, green},
                    {gradeBtn, purple}};
    applyTextColours();
    scaled.layout.adoptChildren(this);
    // Labels and the check box reach to the control beside them or to the
    // window's edge.
    for (const auto& [w, right] :
         std::initializer_list<std::pair<QWidget*, int>>{{Label1, 380},
                                                         {Label2, 380},
                                                         {Label5, 422},
                                                         {Label3, 422},
                                                         {Label7, 801},
                                                         {Label6, 801},
                                                         {Label8, 801},
                                                         {Label4, 801},
                                                         {optionscheck, 801}})
        addCaption(w, right);
    for (QWidget* w : std::initializer_list<QWidget*>{StaticText1, StaticText2, StaticText3,
                                                      scaleLabel, printbtn, SpeedButton1, deleteBtn,
                                                      clearBtn, fillBtn, gradeBtn})
        addCaption(w);
    fitCaptions();
    // The bitmaps are rescaled before the page is drawn, since redrawPage paints into them at the
    // scale they have at that moment.
    scaled.onZoomChanged = [this] {
        fitCaptions();
        scaleLayers();
        redrawPage();
    };
    // Keys reach the window before its controls.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

Tprintform::~Tprintform() {
    // FormDestroy: the layers go with the window; a fill must not outlive it.
    stopFilling();
}

void Tprintform::createControls() {
    Label1 = makeLabel(this, QCoreApplication::translate("Tprintform", "printer"), {72, 16}, 15);
    Label2 = makeLabel(this, QCoreApplication::translate("Tprintform", "page"), {16, 72}, 15);

    Image1 = new QLabel(this);
    Image1->setGeometry(16, 24, 43, 37);
    QPixmap printerPicture(":/resources/printer.png");
    if (!printerPicture.isNull()) {
        // Transparent: the colour of the bottom-left pixel is left out.
        const QImage img = printerPicture.toImage();
        printerPicture.setMask(QBitmap::fromImage(
            img.createMaskFromColor(img.pixel(0, img.height() - 1), Qt::MaskInColor)));
    }
    Image1->setPixmap(printerPicture);
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->setToolTip(QCoreApplication::translate("Tprintform", "choose a printer"));

    StaticText1 = makeStaticText(this, {72, 40, 297, 25}, pixelSizeFont(16, true),
                                 Qt::AlignLeft | Qt::AlignVCenter);
    setTextColour(StaticText1, black);
    Label5 = makeLabel(this, QCoreApplication::translate("Tprintform", "height"), {384, 32}, 12);
    StaticText3 = makeStaticText(this, {424, 24, 58, 25}, pixelSizeFont(13), Qt::AlignHCenter);
    Label3 = makeLabel(this, QCoreApplication::translate("Tprintform", "width"), {384, 64}, 12);
    StaticText2 = makeStaticText(this, {424, 56, 58, 25}, pixelSizeFont(13), Qt::AlignHCenter);
    Label7 = makeLabel(this, QCoreApplication::translate("Tprintform", "page orientation"),
                       {504, 8}, 12);

    pageBtn = new TBtnArray(this);
    pageBtn->move(496, 28);
    pageBtn->SetBtnShape(bsFlat);
    pageBtn->SetBtnEdge(1);
    pageBtn->SetRows(1);
    pageBtn->SetColumns(2);
    pageBtn->SetBtnWidth(50);
    pageBtn->SetBtnHeight(50);
    pageBtn->SetBtnSpacing(5);
    pageBtn->SetBorder(0);
    // Pictures of pages on the buttons: names for those who cannot see them.
    pageBtn->setAccessibleName(Label7->text());
    setBtnCaptions(pageBtn, {QCoreApplication::translate("Tprintform", "portrait"),
                             QCoreApplication::translate("Tprintform", "landscape")});
    pageBtn->onBtnPaint = [this](TBtnArray* a, std::uint8_t nr, TBtnStatus s) {
        pageBtnBtnPaint(a, nr, s);
    };
    pageBtn->onBtnChange = [this](TBtnArray* a, std::uint8_t nr, TBtnStatus s, Qt::MouseButton b) {
        pageBtnBtnChange(a, nr, s, b);
    };

    printbtn = makeSpeedButton(this, QCoreApplication::translate("Tprintform", "print"),
                               {624, 32, 65, 33}, pixelSizeFont(19, true), black);
    SpeedButton1 = makeSpeedButton(this, QCoreApplication::translate("Tprintform", "close"),
                                   {712, 32, 73, 33}, pixelSizeFont(19), green);
    optionscheck = new QCheckBox(QCoreApplication::translate("Tprintform", "options"), this);
    optionscheck->setGeometry(712, 96, 73, 17);
    optionscheck->setFont(pixelSizeFont(15));
    optionscheck->setFocusPolicy(Qt::NoFocus);

    scaleRotBtn = new TRotationBtn(this);
    scaleRotBtn->setGeometry(712, 152, 30, 100);
    scaleRotBtn->setOrientation(orVertical);
    scaleRotBtn->setBordercolor1(QColor(64, 64, 64));
    scaleRotBtn->setBordercolor2(QColor(128, 128, 128));
    scaleRotBtn->setBGcolor(QColor(192, 192, 192));
    scaleRotBtn->setNotchColor(black);
    scaleRotBtn->setBorderwidth(2);
    scaleRotBtn->setNotchwidth(5);
    scaleRotBtn->setNotchSpacing(5);
    // Position 5 stands for the starting scale 1.0.
    scaleRotBtn->setPosition(5);
    // By the formula in scaleRotBtnChange the knob runs from position 0, scale 15 x 0.05 = 0.75,
    // to position 15, scale 30 x 0.05 = 1.5.
    scaleRotBtn->setMaximum(15);
    scaleRotBtn->setPixelratio(10);
    // Attached after position and maximum are set, so nothing done while setting up the knob can
    // reach scaleRotBtnChange, which uses labels made further down.
    scaleRotBtn->onChange = [this](TRotationBtn* k, std::uint8_t p) { scaleRotBtnChange(k, p); };

    Label6 = makeLabel(this, QCoreApplication::translate("Tprintform", "scale"), {752, 160}, 13);
    scaleLabel = makeStaticText(this, {752, 184, 41, 25}, pixelSizeFont(16), Qt::AlignHCenter);
    scaleLabel->setText(formatScale(page.printScale));

    deleteBtn = makeSpeedButton(this, QCoreApplication::translate("Tprintform", "delete"),
                                {712, 280, 81, 33}, pixelSizeFont(19, true), magenta);
    clearBtn = makeSpeedButton(this, QCoreApplication::translate("Tprintform", "clear all"),
                               {712, 328, 81, 33}, pixelSizeFont(19, true), red);
    // Added below "clear all".
    Label8 =
        makeLabel(this, QCoreApplication::translate("Tprintform", "new puzzles"), {712, 384}, 12);
    fillBtn = makeSpeedButton(this, QCoreApplication::translate("Tprintform", "fill"),
                              {712, 400, 81, 33}, pixelSizeFont(19, true), green);
    fillBtn->setToolTip(QCoreApplication::translate(
        "Tprintform", "fill the free places with new puzzles of the board's size (Ctrl+N)"));
    gradeBtn = makeSpeedButton(this, "", {712, 440, 81, 33}, pixelSizeFont(15), purple);
    gradeBtn->setToolTip(QCoreApplication::translate(
        "Tprintform",
        "their grade: click for the next, right click for the one before (Ctrl+G, Ctrl+Shift+G)"));
    // A step of 0 keeps the grade and just writes its name on the button. The call to fitCaptions
    // inside has nothing to fit yet, as the constructor fills captions_ later.
    changeFillGrade(0);

    PaintBox1 = new TPreviewBox(this);
    PaintBox1->move(16, 96);
    PaintBox1->setLogicalSize(toQRect(previewRect(false)).size());
    PaintBox1->onPaint = [this](QPainter& p, const QRect& area) { PaintBox1Paint(p, area); };
    PaintBox1->onMouseDown = [this](Qt::MouseButton b, int x, int y) {
        PaintBox1MouseDown(b, x, y);
    };
    PaintBox1->onMouseMove = [this](int x, int y) { PaintBox1MouseMove(x, y); };
    PaintBox1->onMouseUp = [this](Qt::MouseButton b, int x, int y) { PaintBox1MouseUp(b, x, y); };

    msglabel = makeStaticText(this, {16, 784, 673, 25}, pixelSizeFont(16), Qt::AlignLeft);
    msglabel->setFrameStyle(QFrame::NoFrame);
    Label4 = makeLabel(this, QCoreApplication::translate("Tprintform", "<ESC> to close"),
                       {696, 792}, 15);

    connect(printbtn, &QPushButton::clicked, this, [this] { printbtnClick(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(deleteBtn, &QPushButton::clicked, this, [this] { deleteBtnClick(); });
    connect(clearBtn, &QPushButton::clicked, this, [this] { clearBtnClick(); });
    connect(fillBtn, &QPushButton::clicked, this, [this] { fillPage(); });
    connect(gradeBtn, &QPushButton::clicked, this, [this] { changeFillGrade(1); });
    connect(optionscheck, &QCheckBox::toggled, this, [this] { optionscheckClick(); });
}

// ============================================================ captions

void Tprintform::addCaption(QWidget* w, int right) {
    // The font is saved as it is now, so fitCaptions starts from it each time and earlier
    // reductions do not add up. A right above 0 is the unzoomed x the control may reach; otherwise
    // the control keeps the width it was laid out with.
    captions_.push_back({w, w->font(), right});
}

// Fits each caption in three stages: the saved font at the current zoom, then a smaller font while
// the text is too wide, and for a label that is still too wide an ellipsis in its middle. It has
// to run again after a change of text or zoom; readPrinterInfo and changeFillGrade call it for
// that reason.
void Tprintform::fitCaptions() {
    const double z = scaled.zoom();
    // Smaller than this no caption goes; a longer name is shortened.
    const int least = std::max(3, static_cast<int>(std::lround(6 * z)));
    // A printer's name rather loses its middle than gets this small.
    const int leastForNames = std::max(3, static_cast<int>(std::lround(12 * z)));
    for (const TCaption& c : captions_) {
        QWidget* w = c.widget;
        QFont font = zoomedFont(c.font, z);
        w->setFont(font);
        auto* label = qobject_cast<QLabel*>(w);
        // The text as set, before any shortening.
        QString text = label ? label->property("fullText").toString() : QString();
        if (text.isEmpty()) text = captionText(w);
        auto width = [&] { return QFontMetrics(font).horizontalAdvance(text); };
        // The width the control may grow to, and the part of it that is
        // not the text's (a check box's indicator).
        const int laidOut = w->width();
        // The right limit is turned into a width: Label1 stands at x = 72 and may reach 380, so at
        // zoom 1 and with no layout offset it gets 380 - 72 = 308 pixels.
        const int limit = c.right > 0 ? scaled.layout.offset().x() +
                                            static_cast<int>(std::floor(c.right * z)) - w->x()
                                      : laidOut;
        if (c.right > 0) w->resize(limit, w->height());
        // Measured while the control has its full permitted width; the width it really needs is
        // set after the font is settled.
        const int chrome = w->width() - captionRoom(w);
        const int smallest = w == StaticText1 ? leastForNames : least;
        // Takes one pixel off the font per round. At zoom 1 it stops at 12 pixels for StaticText1
        // and at 6 for the others, so a text that cannot fit does not shrink without end.
        while (width() > limit - chrome && font.pixelSize() > smallest) {
            font.setPixelSize(font.pixelSize() - 1);
            w->setFont(font);
        }
        // A label is as wide as its text; a check box as laid out unless it
        // needs more.
        if (c.right > 0)
            w->resize(std::min(limit, label ? width() + chrome + 1
                                            : std::max(laidOut, width() + chrome + 1)),
                      w->height());
        if (label && width() > limit - chrome) {
            // Only a name can be this long: its middle goes, the tooltip has it.
            label->setProperty("fullText", text);
            label->setText(QFontMetrics(font).elidedText(text, Qt::ElideMiddle, limit - chrome));
            label->setToolTip(text);
        } else if (label && label->property("fullText").isValid()) {
            // There is room for the whole text again, so it goes back on the label. Removing
            // fullText makes the next call read the label's own text instead of this copy.
            label->setText(text);
            label->setProperty("fullText", {});
        }
    }
}

// ============================================================ opening

void Tprintform::showPrintWindow(const TPuzzle& board) {
    preparePrintWindow(board);
    exec();
}

// Does all that showing the window needs short of exec. The page lives on when the window closes,
// as done drops just the selection and any drag, so a further call adds its board to the puzzles
// already there.
void Tprintform::preparePrintWindow(const TPuzzle& board) {
    fillSize = board.gridSize;
    if (!pageBitmap) {
        const QSize portrait = toQRect(previewRect(false)).size();
        pageBitmap = std::make_unique<TCanvas>(portrait, white);
        viewBitmap = std::make_unique<TCanvas>(portrait, white);
        scaleLayers();
    }
    // Fresh bitmaps are upright. This gives them the shape of the page's stored orientation and
    // sets the printer to the same, also when the window is opened again.
    if (page.pageLandscape)
        setLandscape();
    else
        setPortrait();
    readPrinterInfo();
    // A new board goes on top of the others, so pageCount is its number. It starts in the page
    // centre and stays there when moveToFreePlace finds no free spot. On a full page nothing is
    // added, and the page is still shown.
    if (!page.addPuzzleToPage(board))
        msglabel->setText(QCoreApplication::translate("Tprintform", "page is full"));
    else if (page.moveToFreePlace(page.pageCount))
        msglabel->setText(
            QCoreApplication::translate("Tprintform", "move puzzle to empty place on page"));
    else
        msglabel->setText(QCoreApplication::translate(
            "Tprintform", "no free place on the page: the puzzle lies over others"));
    redrawPage();
}

// QDialog brings accept, reject and the close button here, so the fill is stopped and the window's
// state saved whichever way it closes. The result passed in is ignored: callers get Accepted in
// each case.
void Tprintform::done(int) {
    stopFilling();
    if (settings_) scaled.save(*settings_, "print");
    page.selPuzzle = 0;
    dragging = false;
    QDialog::done(QDialog::Accepted);
}

// ============================================================ orientation and printer

void Tprintform::setOrientation(bool landscape) {
    const QSize size = toQRect(previewRect(landscape)).size();
    if (pageBitmap) {
        pageBitmap->setSize(size, white);
        viewBitmap->setSize(size, white);
    }
    platform_->printer().setPageOrientation(landscape ? QPageLayout::Landscape
                                                      : QPageLayout::Portrait);
    // Read after the turn, because the printer's width and height in pixels change places with the
    // orientation. printFactor and the footer work with the numbers stored by this call.
    readPrinterInfo();
    pageBtn->PressBtn(landscape ? 1 : 0);
    PaintBox1->setLogicalSize(size);
    // Has to follow setLogicalSize, since the bitmaps' device size is taken from the widget's new
    // size.
    scaleLayers();
    update();
    page.pageLandscape = landscape;
}

void Tprintform::setPortrait() {
    setOrientation(false);
}

void Tprintform::setLandscape() {
    setOrientation(true);
}

QString Tprintform::printerName() const {
    QPrinter& printer = platform_->printer();
    // The output format decides, so a printer set to write PDF shows the translated text for a
    // file instead of a device name.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return QCoreApplication::translate("Tprintform", pdfPrinterName);
    return printer.printerName();
}

void Tprintform::readPrinterInfo() {
    QPrinter& printer = platform_->printer();
    const int w = printer.width();
    const int h = printer.height();
    // Printer pixels; the paper in millimetres and the printer's dots per
    // inch on the tooltip.
    const QRectF mm = printer.pageLayout().paintRect(QPageLayout::Millimeter);
    const QString pixels = QCoreApplication::translate("Tprintform", "%1 px");
    const QString paper = QCoreApplication::translate("Tprintform", "%1 mm at %2 dpi");
    StaticText2->setText(pixels.arg(w));
    StaticText3->setText(pixels.arg(h));
    StaticText2->setToolTip(paper.arg(std::lround(mm.width())).arg(printer.resolution()));
    StaticText3->setToolTip(paper.arg(std::lround(mm.height())).arg(printer.resolution()));
    StaticText1->setText(printerName());
    printerPageWidth = static_cast<std::uint16_t>(w);
    printerPageHeight = static_cast<std::uint16_t>(h);
    // The three texts above are new. fitCaptions prefers a stored fullText to what the label
    // shows, so one left from an earlier shortening would bring the old printer's name back.
    for (QLabel* l : {StaticText1, StaticText2, StaticText3}) l->setProperty("fullText", {});
    fitCaptions();
}

// ============================================================ the page's drawing

void Tprintform::drawPagePuzzle(TCanvas& canvas, int k, double f) {
    renderPagePuzzle(canvas, page, k, f, optionscheck->isChecked());
    // The target decides about the marks, not the selection. redrawPage and a drag draw just the
    // selected puzzle straight into viewBitmap, so the marks never get into pageBitmap.
    if (&canvas == viewBitmap.get()) drawSelectionMarks(k);
}

void Tprintform::drawPagePuzzle(TPrinterCanvas& canvas, int k, double f) {
    renderPagePuzzle(canvas, page, k, f, optionscheck->isChecked());
}

void Tprintform::drawSelectionMarks(int k) {
    TCanvas& cv = *viewBitmap;
    // Works in preview pixels. The discs are 10 across and the frame lies 5 inside the rectangle,
    // so the frame's corners fall on the disc centres: for a square from 0 to 100 the frame runs
    // from 5 to 95. The wide pen is set back to 1 at the end for whoever draws next.
    const TRect r = page.calcPuzzleRect(k);
    const int L = r.Left, T = r.Top, R = r.Right, B = r.Bottom;
    cv.penColor = black;
    cv.penWidth = 1;
    cv.brushColor = blue;
    cv.brushStyle = Qt::SolidPattern;
    cv.ellipse(L, T, L + 10, T + 10);
    cv.ellipse(L, B - 10, L + 10, B);
    cv.ellipse(R - 10, T, R, T + 10);
    cv.ellipse(R - 10, B - 10, R, B);
    cv.penColor = blue;
    cv.penWidth = 2;
    cv.brushStyle = Qt::NoBrush;
    cv.rectangle(L + 5, T + 5, R - 5, B - 5);
    cv.penWidth = 1;
}

void Tprintform::drawPageBackground() {
    TCanvas& cv = *pageBitmap;
    const int w = cv.size().width(), h = cv.size().height();
    cv.brushColor = white;
    cv.brushStyle = Qt::SolidPattern;
    cv.fillRect(0, 0, w, h);
    cv.penColor = gridBlue;
    cv.penWidth = 1;
    // A line every 20 preview pixels, which is 40 page units. An upright page of 450 x 675 gets 23
    // vertical lines, at 0 to 440, and 34 horizontal ones, at 0 to 660. They help in placing
    // puzzles on the screen and are not part of the printed page.
    for (int x = 0; x < w; x += 20) {
        cv.moveTo(x, 0);
        cv.lineTo(x, h);
    }
    for (int y = 0; y < h; y += 20) {
        cv.moveTo(0, y);
        cv.lineTo(w, y);
    }
}

void Tprintform::showViewBitmap() {
    PaintBox1->update();
}

void Tprintform::redrawPage() {
    // The options box or a zoom change can lead here before preparePrintWindow has made the
    // bitmaps.
    if (!pageBitmap) return;
    drawPageBackground();
    // The order of numbers is the order of stacking: a later puzzle covers an earlier one. The
    // selected puzzle is left out here and drawn into the copy below, so in the preview it lies on
    // top whatever its number.
    for (int k = 1; k <= page.pageCount; ++k)
        if (k != page.selPuzzle) drawPagePuzzle(*pageBitmap, k, previewFactor);
    viewBitmap->image() = pageBitmap->image();
    if (page.selPuzzle != 0) drawPagePuzzle(*viewBitmap, page.selPuzzle, previewFactor);
    showViewBitmap();
}

void Tprintform::deletePagePuzzle() {
    if (page.selPuzzle == 0) return;
    page.deletePagePuzzle();
    redrawPage();
}

void Tprintform::clearPage() {
    // The puzzles go even when there are no bitmaps yet. With none left, the bare background is
    // the whole picture and serves for both layers.
    page.clearPage();
    if (!pageBitmap) return;
    drawPageBackground();
    viewBitmap->image() = pageBitmap->image();
    showViewBitmap();
}

// ============================================================ handlers

void Tprintform::pageBtnBtnPaint(TBtnArray* sender, std::uint8_t BtnNr, TBtnStatus) {
    TCanvas& cv = sender->Canvas();
    const TRect r = sender->GetBtnRect(BtnNr);
    // Both outlines are centred in a button of 50 x 50: the upright page of 20 x 30 leaves 15 at
    // the sides and 10 above and below, and the lying one swaps these. Another button size in
    // createControls needs other numbers here.
    const int L = r.Left, T = r.Top;
    // An upright page on the portrait button, a lying one on the landscape button.
    const TRect s =
        BtnNr == 0 ? TRect{L + 15, T + 10, L + 35, T + 40} : TRect{L + 10, T + 15, L + 40, T + 35};
    cv.penColor = black;
    cv.penWidth = 2;
    cv.brushColor = lightYellow;
    cv.brushStyle = Qt::SolidPattern;
    cv.fillRect(s);
    cv.moveTo(s.Left, s.Top);
    cv.lineTo(s.Right, s.Top);
    cv.lineTo(s.Right, s.Bottom);
    cv.lineTo(s.Left, s.Bottom);
    cv.lineTo(s.Left, s.Top);
    cv.penWidth = 1;
}

void Tprintform::pageBtnBtnChange(TBtnArray*, std::uint8_t BtnNr, TBtnStatus status,
                                  Qt::MouseButton) {
    if (status == stDown) {
        // Button 1 is landscape and 0 portrait, as in the PressBtn call of setOrientation. The
        // positions are turned before setLandscape or setPortrait resizes the preview and the
        // bitmaps.
        if (BtnNr == 1) {
            page.rotatePositionsToLandscape();
            setLandscape();
        } else {
            page.rotatePositionsToPortrait();
            setPortrait();
        }
    }
    redrawPage();
}

void Tprintform::Image1Click() {
    if (!platform_->printDialog(this)) return;
    // The dialog can change the orientation along with the printer. The page's own orientation
    // wins and is set again before the new sizes are read.
    platform_->printer().setPageOrientation(page.pageLandscape ? QPageLayout::Landscape
                                                               : QPageLayout::Portrait);
    readPrinterInfo();
}

void Tprintform::scaleRotBtnChange(TRotationBtn*, std::uint8_t position) {
    auto scaleAt = [](int p) { return static_cast<float>((p + 15) * 0.05); };
    // Turns the scale in use back into a knob position: 1.0 / 0.05 - 15 = 5. Rounding absorbs the
    // inexact float, and the clamp keeps the result within the knob's range.
    const int from = std::clamp(static_cast<int>(std::lround(page.printScale / 0.05)) - 15, 0,
                                static_cast<int>(scaleRotBtn->maximum()));
    // A larger scale at which some puzzle finds no place of its own (as the
    // print button's new puzzle finds one) gives way to the largest that
    // leaves every puzzle one.
    int p = position;
    // setScale leaves the page as it was when it refuses, so one try can follow another. Turned
    // from 5 to 12, the knob asks for 1.35; if 1.35 and 1.30 are refused and 1.25 is taken, p ends
    // at 10. A refused smaller scale is not tried again: the loop does not run and p goes back to
    // from.
    bool set = page.setScale(scaleAt(p));
    while (!set && p > from) set = page.setScale(scaleAt(--p));
    if (!set) p = from;
    if (p != position) {
        // The knob goes back to the scale really in use, and the message names both, in the
        // example 1.35 as wanted and 1.25 as kept.
        scaleRotBtn->setPosition(static_cast<std::uint8_t>(p));
        fitMessage_ = scaleRefusedMessage(scaleAt(position), page.printScale);
        msglabel->setText(fitMessage_);
    } else {
        // A puzzle that was larger than the page may still be.
        showFit(page.fitPuzzlesOnPage());
    }
    scaleLabel->setText(formatScale(page.printScale));
    redrawPage();
}

void Tprintform::optionscheckClick() {
    redrawPage();
}

void Tprintform::PaintBox1Paint(QPainter& painter, const QRect& area) {
    if (viewBitmap)
        viewBitmap->paintOn(painter, area, PaintBox1->devicePixelRatioF());
    else
        painter.fillRect(area, white);
}

void Tprintform::PaintBox1MouseDown(Qt::MouseButton, int px, int py) {
    const int k = page.puzzleAt(static_cast<std::int16_t>(px), static_cast<std::int16_t>(py));
    // A press on empty paper changes nothing, so the selection stays.
    if (k == 0) return;
    dragX = static_cast<std::int16_t>(px);
    dragY = static_cast<std::int16_t>(py);
    // The redraw below takes the chosen puzzle out of pageBitmap and puts it on the top layer.
    // PaintBox1MouseMove depends on that: it restores the picture from pageBitmap at each step.
    page.selPuzzle = static_cast<std::uint8_t>(k);
    dragging = true;
    redrawPage();
}

void Tprintform::PaintBox1MouseMove(int px, int py) {
    if (!viewBitmap) return;
    const TRect preview = previewRect(page.pageLandscape);
    const int width = preview.width();
    const int height = preview.height();
    if (px < 0 || py < 0 || px >= width || py > height || !dragging) return;
    const TRect r = page.calcPuzzleRect(page.selPuzzle);
    // The step since the last mouse event, in preview pixels. Divided by previewFactor it becomes
    // page units, so 3 pixels to the right add 6 to x. The two directions are tested apart, and a
    // puzzle held at the left edge can still slide up and down.
    const int dx = px - dragX, dy = py - dragY;
    TPagePuzzle& e = page.pagePuzzles[page.selPuzzle];
    // Tested before the step: the last step may go past the limit.
    if ((dx < 0 && r.Left > 5) || (dx > 0 && r.Right < width))
        e.x = static_cast<std::int16_t>(e.x + roundEven(dx / previewFactor));
    if ((dy < 0 && r.Top > 5) || (dy > 0 && r.Bottom < height))
        e.y = static_cast<std::int16_t>(e.y + roundEven(dy / previewFactor));
    // pageBitmap holds the page without the selected puzzle, so the copy wipes the puzzle from its
    // last position before it is drawn at the new one.
    viewBitmap->image() = pageBitmap->image();
    drawPagePuzzle(*viewBitmap, page.selPuzzle, previewFactor);
    showViewBitmap();
    // Also after a refused step, so that the puzzle comes back at once.
    dragX = static_cast<std::int16_t>(px);
    dragY = static_cast<std::int16_t>(py);
}

void Tprintform::PaintBox1MouseUp(Qt::MouseButton, int, int) {
    // A drag step is tested before it is taken, so a fast drag can end
    // past the page edge.
    if (dragging && page.selPuzzle != 0)
        showFit(page.fitPuzzleOnPage(page.selPuzzle) ? 0 : page.selPuzzle);
    dragging = false;
    redrawPage();
}

// tooLarge is a puzzle's number, or 0 when none is too large. fitMessage_ remembers the last text
// written here or by scaleRotBtnChange, so that a later fit removes just that text and leaves, for
// example, the result of a print.
void Tprintform::showFit(int tooLarge) {
    if (tooLarge != 0) {
        fitMessage_ = doesNotFitMessage(page.slotOf(tooLarge).size);
        msglabel->setText(fitMessage_);
    } else if (!fitMessage_.isEmpty() && msglabel->text() == fitMessage_) {
        // Fits now: the message would be stale; any other message stays.
        msglabel->clear();
    }
}

void Tprintform::deleteBtnClick() {
    deletePagePuzzle();
}

void Tprintform::clearBtnClick() {
    clearPage();
}

void Tprintform::SpeedButton1Click() {
    accept();
}

// Returns true when the key was used. eventFilter asks here before a control sees the key, and
// keyPressEvent asks for keys that reach the window itself; on false both pass the key on to Qt.
bool Tprintform::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    // The main window's keys; this window does those it has.
    const TKeyAction action = keyAction(key, modifiers);
    if (scaled.zoomKey(action)) return true;
    switch (action) {
    case kaNewPuzzle: fillPage(); return true;
    case kaNextGrade:
    case kaPreviousGrade: changeFillGrade(action == kaNextGrade ? 1 : -1); return true;
    case kaEscape: break;
    default: return false;
    }
    // Escape stops a fill first; the next one closes.
    if (filling()) {
        stopFilling();
        msglabel->setText(QCoreApplication::translate("Tprintform", "filling stopped"));
    } else {
        accept();
    }
    return true;
}

// ============================================================ new puzzles

void Tprintform::changeFillGrade(int step) {
    // Grades run from 1 to maxGrade and wrap at both ends. Adding maxGrade keeps the remainder
    // from going negative: from grade 1, a step of -1 gives (maxGrade - 1) % maxGrade + 1 =
    // maxGrade, and from maxGrade a step of 1 gives 1.
    fillGrade = (fillGrade - 1 + step + maxGrade) % maxGrade + 1;
    gradeBtn->setText(QCoreApplication::translate("messages", gradeName(fillGrade).c_str()));
    fitCaptions();
}

void Tprintform::fillPage() {
    // One fill at a time: asking again during a fill, by button or key, does nothing.
    if (filling()) return;
    // Places in the grid less the puzzles already there: six places and two puzzles ask for four
    // new ones. The call may also lower the scale, so it comes before the puzzles are moved.
    const int count = fitFillGrid() - page.pageCount;
    if (count <= 0) {
        msglabel->setText(QCoreApplication::translate("Tprintform", "page is full"));
        return;
    }
    // They have room beside them.
    moveToFirstPlaces();
    // Copies for this fill. A click on gradeBtn while it runs changes the button and the next
    // fill, not the puzzles being made.
    const int size = fillSize, grade = fillGrade;
    fillMessage_ =
        QCoreApplication::translate("Tprintform", "making %1 x %1 puzzles of grade %2 (%3)...")
            .arg(size)
            .arg(grade)
            .arg(QCoreApplication::translate("messages", gradeName(grade).c_str()));
    msglabel->setText(fillMessage_);
    // random_device gives 32 bits per call, so two calls make up the upper and lower half of the
    // seed. The first is widened before the shift, because shifting a 32-bit value by 32 is
    // undefined.
    const std::uint64_t seed =
        (std::uint64_t{std::random_device{}()} << 32) ^ std::random_device{}();
    TPuzzleSeries::TEvents events;
    events.arrived = [this](int, const TGenerated& g) { fillArrived(g); };
    // count is captured by value because the handler is called after fillPage has returned. index
    // starts at 0, hence the + 1 in the text.
    events.progress = [this, count](int index, int attempt) {
        msglabel->setText(fillMessage_ +
                          QCoreApplication::translate("Tprintform", " %1 of %2, attempt %3")
                              .arg(index + 1)
                              .arg(count)
                              .arg(attempt));
    };
    events.ended = [this](int made, const std::string& why) { fillEnded(made, why); };
    fillSeries_.start(generate_, size, grade, seed, count, fillWorkers, std::move(events));
}

int Tprintform::fitFillGrid() {
    // Places side by side for the largest board on the page: the scale goes
    // down, as far as the knob goes, until six of them fit without overlap.
    int largest = fillSize;
    // The size of the new boards takes part as well, so the grid suits those still to come and not
    // just those on the page.
    for (int k = 1; k <= page.pageCount; ++k) largest = std::max<int>(largest, page.slotOf(k).size);
    auto fitting = [&](int position, int& columns, int& rows) {
        // This is the scale formula of scaleRotBtnChange, and the two must stay alike. On an
        // upright page of 900 x 1350 a side of 450 gives 2 columns and 3 rows, six places; a side
        // of 460 gives 1 and 2, just two places, and the loop below goes on to a smaller scale.
        const double side = boardExtent(largest) * (position + 15) * 0.05;
        columns = static_cast<int>(page.pageWidth() / side);
        rows = static_cast<int>(page.pageHeight() / side);
        return std::min(columns * rows, maxPagePuzzles);
    };
    int position = scaleRotBtn->position();
    while (position > 0 && fitting(position, fillColumns_, fillRows_) < maxPagePuzzles) --position;
    // Called once more because the loop ends at position 0 without trying it: fillColumns_ and
    // fillRows_ would still belong to position 1. The result can be less than six.
    const int places = fitting(position, fillColumns_, fillRows_);
    if (position != scaleRotBtn->position()) {
        scaleRotBtn->setPosition(static_cast<std::uint8_t>(position));
        // The handler runs as for a turn by hand, so the page's scale, the label and the preview
        // follow the knob.
        scaleRotBtnChange(scaleRotBtn, static_cast<std::uint8_t>(position));
    }
    return places;
}

void Tprintform::moveToPlace(int k, int place) {
    // At least one column and row, so the divisions below hold even when a board is larger than
    // the page and the grid counted none.
    const int columns = std::max(fillColumns_, 1), rows = std::max(fillRows_, 1);
    TPagePuzzle& e = page.pagePuzzles[k];
    // Places count from 0 in reading order, and a centre lies an odd number of half places from
    // the edge. With 2 columns and 3 rows upright, place 3 is column 1, row 1: x = 900 x 3 / 4 =
    // 675 and y = 1350 x 3 / 6 = 675. Multiplying before dividing keeps the rounding under one
    // unit.
    e.x = static_cast<std::int16_t>(page.pageWidth() * (2 * (place % columns) + 1) / (2 * columns));
    e.y = static_cast<std::int16_t>(page.pageHeight() * (2 * (place / columns) + 1) / (2 * rows));
}

void Tprintform::moveToFirstPlaces() {
    for (int k = 1; k <= page.pageCount; ++k) {
        // Puzzle k takes place k - 1, so those on the page fill the front of the grid and leave
        // the rest to the new ones. fillPage comes here just when there are more places than
        // puzzles, so each gets a place of its own.
        moveToPlace(k, k - 1);
        // A square that nearly fills its place can come too close to the page edge; this moves it
        // in as after a drag.
        page.fitPuzzleOnPage(k);
    }
    redrawPage();
}

// Tries each place of the grid for puzzle k and adds up how much of it the puzzles below k cover
// there. The place is searched for and not counted off, because puzzles can be dragged or deleted
// while a fill runs. With no free place left it takes the least covered one.
void Tprintform::moveToFreestPlace(int k) {
    int best = 0;
    long long bestCover = -1;
    for (int place = 0; place < std::max(fillColumns_, 1) * std::max(fillRows_, 1); ++place) {
        moveToPlace(k, place);
        const QRect r = toQRect(page.calcPuzzleRect(k));
        long long cover = 0;
        for (int j = 1; j < k; ++j) {
            const QRect o = r.intersected(toQRect(page.calcPuzzleRect(j)));
            if (!o.isEmpty()) cover += static_cast<long long>(o.width()) * o.height();
        }
        // -1 means that no place has been tried yet. The strict comparison leaves a tie to the
        // earlier place, so with several free places the first in reading order is taken.
        if (bestCover < 0 || cover < bestCover) {
            best = place;
            bestCover = cover;
        }
    }
    // The trials moved the puzzle itself and left it at the last place, so it has to be sent back
    // to the best one.
    moveToPlace(k, best);
}

void Tprintform::fillArrived(const TGenerated& g) {
    // The page may have filled up since the fill began; a puzzle without a slot is dropped.
    if (!page.addPuzzleToPage(g.puzzle)) return;
    const int k = page.pageCount;
    moveToFreestPlace(k);
    // addPuzzleToPage selected the new puzzle. Without the selection it is drawn into pageBitmap
    // with the others and shows no marks.
    page.selPuzzle = 0;
    page.fitPuzzleOnPage(k);
    redrawPage();
}

void Tprintform::fillEnded(int made, const std::string& why) {
    QString text =
        QCoreApplication::translate("Tprintform", "%1 new puzzle(s) on the page").arg(made);
    // A reason is added after the count, so a fill that ends early still says how many puzzles it
    // placed.
    if (!why.empty()) text += ": " + QString::fromStdString(why);
    msglabel->setText(text);
}

void Tprintform::stopFilling() {
    fillSeries_.stop();
}

double Tprintform::printFactor() const {
    // a is the printer's pixel count across the page's short side and b along the long one, in
    // either orientation. With 4800 x 6900 pixels upright, 4800 / 900 = 5.33 and 6900 / 1350 =
    // 5.11, so 5.11 is used: the page fills the height and takes 4600 of the 4800 pixels across.
    const int a = page.pageLandscape ? printerPageHeight : printerPageWidth;
    const int b = page.pageLandscape ? printerPageWidth : printerPageHeight;
    // Paper is seldom 2:3 like the page: the tighter side sets the scale, so
    // no part of the page falls off the paper (A4 is shorter than 2:3).
    return std::min(a / double(pageShortSide), b / double(pageLongSide));
}

void Tprintform::printbtnClick() {
    // A page where puzzles overlap would print them over each other.
    if (page.anyOverlap() && !platform_->printOverlapping(this)) {
        msglabel->setText(
            QCoreApplication::translate("Tprintform", "not printed: puzzles overlap on the page"));
        return;
    }
    const double f = printFactor();
    QPrinter& printer = platform_->printer();
    printer.setPageOrientation(page.pageLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        const QString file = platform_->pdfFileName(this, printer.outputFileName());
        // An empty name means the user cancelled. Leaving here, before a painter is begun, sends
        // nothing to the printer and keeps the selection.
        if (file.isEmpty()) {
            msglabel->clear();
            return;
        }
        printer.setOutputFileName(file);
    }
    msglabel->setText(QCoreApplication::translate("Tprintform", "printing"));
    // Paints the message before the job; input waits, so that a click that
    // follows is handled after this one, not inside it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    page.selPuzzle = 0;

    QPainter painter;
    // A printer that cannot start a job, for instance because the file cannot be written, fails
    // here before anything is drawn.
    if (!painter.begin(&printer)) {
        msglabel->setText(QCoreApplication::translate("Tprintform", "print failed"));
        return;
    }
    TPrinterCanvas canvas(painter);
    // Draws in the order of numbers, so where puzzles overlap the later one lies on top. Sizes and
    // positions differ from the preview by the factor alone.
    for (int k = 1; k <= page.pageCount; ++k) drawPagePuzzle(canvas, k, f);

    // The footer is 16 page units high, so a factor of 5 gives 80 printer pixels. Its top lies
    // that far above the bottom of the printable height and not of the 2:3 page, which can end
    // higher.
    const int footerHeight = roundEven(f * 16);
    canvas.font = cellHeightFont(footerHeight);
    canvas.fontColor = gray;
    canvas.brushStyle = Qt::NoBrush;
    canvas.textOut(0, printerPageHeight - footerHeight, QString::fromUtf8(settings::creditLine));

    // end has to come first, since it finishes the job; the printer's state is read after that and
    // shows an error met on the way.
    const bool sent = painter.end() && printer.printerState() != QPrinter::Error;
    if (!sent) {
        msglabel->setText(QCoreApplication::translate("Tprintform", "print failed"));
        return;
    }
    QString done = QCoreApplication::translate("Tprintform", "puzzle(s) send to printer");
    // The tooltip may still hold the file name of an earlier PDF job.
    msglabel->setToolTip({});
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        // Where the page went, shortened in the middle when the line is too
        // short for it; the tooltip holds it whole.
        const QString file = QDir::toNativeSeparators(printer.outputFileName());
        done += ": ";
        // What the line has left after the text so far. The 40 pixels used as a minimum below keep
        // elidedText from getting a width of zero or less.
        const int room =
            msglabel->contentsRect().width() - msglabel->fontMetrics().horizontalAdvance(done);
        done += msglabel->fontMetrics().elidedText(file, Qt::ElideMiddle, std::max(room, 40));
        msglabel->setToolTip(file);
    }
    msglabel->setText(done);
}

// ============================================================ window events

void Tprintform::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Practically black; in the dark look the light of its text.
    p.setPen(QPen(palette_->dark ? (*palette_)(black) : QColor(1, 0, 0), 1));
    p.setBrush(Qt::NoBrush);
    // The frame is drawn by the window, so it has to lie outside the two widgets, which cover
    // their own area. With a pen of 1 pixel, drawRect reaches one pixel past its width: Image1 at
    // 16, 24 with 43 x 37 gets lines at x = 15 and 59 and at y = 23 and 61.
    for (const QWidget* w :
         {static_cast<const QWidget*>(Image1), static_cast<const QWidget*>(PaintBox1)})
        p.drawRect(w->x() - 1, w->y() - 1, w->width() + 1, w->height() + 1);
}

void Tprintform::keyPressEvent(QKeyEvent* event) {
    if (!FormKeyDown(event->key(), event->modifiers())) QDialog::keyPressEvent(event);
}

bool Tprintform::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Returning true keeps the key from the control it was meant for, so a shortcut is not
        // handled twice.
        if (FormKeyDown(key->key(), key->modifiers())) return true;
    }
    // QPushButton reports a click for the left button alone, so the step to the grade before is
    // caught here.
    if (watched == gradeBtn && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        changeFillGrade(-1);
        return true;
    }
    // A QLabel has no clicked signal; the release of a mouse button on the picture stands in for
    // it.
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) {
        Image1Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ============================================================ looks

void Tprintform::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    scaled.windowResized();
}

void Tprintform::scaleLayers() {
    if (!pageBitmap) return;
    // One bitmap dot per screen pixel: at zoom 1.5 on a screen with ratio 2 a preview pixel is 3
    // dots wide, so lines and digits stay sharp. The device size is rounded up so that a fraction
    // of a pixel at the edge is covered. The callers draw the page again afterwards.
    const double scale = scaled.zoom() * devicePixelRatioF();
    const double ratio = devicePixelRatioF();
    const QSize device(static_cast<int>(std::ceil(PaintBox1->width() * ratio)),
                       static_cast<int>(std::ceil(PaintBox1->height() * ratio)));
    for (TCanvas* c : {pageBitmap.get(), viewBitmap.get()}) {
        c->setScale(scale, white);
        c->setSize(c->size(), white, device);
    }
}

void Tprintform::useSettings(QSettings* settings) {
    // The pointer is kept for done, which saves through it, so the settings must still exist when
    // the window closes. With null nothing is restored or saved.
    settings_ = settings;
    if (settings_) scaled.restore(*settings_, "print");
}

void Tprintform::setLooks(const TPalette& palette) {
    // Just the address is kept, and paintEvent and applyTextColours read it later, so the palette
    // must outlive its use here.
    palette_ = &palette;
    palette.applyTo(this);
    // Comes after applyTo, because the contrast is worked out from the background in each
    // control's palette.
    applyTextColours();
    pageBtn->setColors(palette.buttons);
    update();
}

void Tprintform::applyTextColours() {
    // The style draws the check box's outline from the window's colour,
    // too faint in both looks (2:1); one that stands out of the window and
    // of the box (3:1).
    QPalette box = optionscheck->palette();
    box.setColor(QPalette::Window, palette_->dark ? QColor(191, 191, 191) : QColor(127, 127, 127));
    optionscheck->setPalette(box);
    for (const auto& [w, light] : textColours_) {
        // Starts again from the colour in textColours_, which is not changed here, so going back
        // and forth between looks does not add one adjustment to another.
        palette_->setTextColour(w, light);
        // Each caption keeps its hue, deepened (or lightened) where it lacks
        // the contrast text needs on its background, as fuchsia does.
        const QColor back =
            w->palette().color(qobject_cast<QPushButton*>(w) ? QPalette::Button : QPalette::Window);
        const QColor text = readableOn(w->palette().color(QPalette::ButtonText), back, 4.6);
        setTextColour(w, text);
    }
}

} // namespace ordano
