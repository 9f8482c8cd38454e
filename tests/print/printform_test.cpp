// The print window with real mouse and key events, offscreen, and a printed
// page read back from a PDF file.
#include "fixtures.h"
#include "keytable.h"
#include "ladder.h"
#include "ordano_settings.h"
#include "queued_background.h"
#include "tprintform.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <cmath>

#ifdef ORDANO_QUEUED_INPUT
#include <qpa/qwindowsysteminterface.h>
#endif

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <thread>

namespace ordano {
namespace {

const QRgb white = qRgb(255, 255, 255);
const QRgb black = qRgb(0, 0, 0);
const QRgb blue = qRgb(0, 0, 255);
const QRgb gray = qRgb(128, 128, 128);
const QRgb gridBlue = qRgb(224, 224, 255);
const QRgb lightYellow = qRgb(255, 255, 224);

// A printer that writes PDF files, a scripted print dialog and file question.
class TScriptedPrinting : public TPrintPlatform {
  public:
    TScriptedPrinting() {
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setResolution(200);
        printer_.setPageSize(QPageSize(QPageSize::A4));
    }

    QPrinter& printer() override { return printer_; }
    bool printDialog(QWidget*) override {
        ++dialogs;
        return dialog ? dialog(printer_) : false;
    }
    QString pdfFileName(QWidget*, const QString&) override {
        ++fileQuestions;
        if (onFileQuestion) return onFileQuestion();
        return fileName;
    }
    bool printOverlapping(QWidget*) override {
        ++overlapQuestions;
        return printAnyway;
    }

    std::function<bool(QPrinter&)> dialog;
    QString fileName;
    // Answers the file question instead of fileName, at the start of a job.
    std::function<QString()> onFileQuestion;
    int dialogs = 0;
    int fileQuestions = 0;
    int overlapQuestions = 0;
    bool printAnyway = true;

  private:
    QPrinter printer_{QPrinter::HighResolution};
};

// A 5 x 5 board: a given 3 in A1, a player's 2 in A2, A1 < A2, B1 > C1,
// options everywhere else.
TPuzzle board5() {
    TPuzzle p = test::emptyPuzzle(5);
    test::place(p, 1, 1, 3, csGiven);
    test::place(p, 2, 1, 2, csPlayer);
    p.cell(1, 1).rightMark = rlLess;
    p.cell(1, 2).downMark = rlGreater;
    return p;
}

int countColour(const QImage& img, QRect area, QRgb colour) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((img.pixel(x, y) | 0xFF000000u) == colour) ++n;
    return n;
}

// The first page of a PDF file read back as an image at dpi, without
// smoothing; a null image, after a failure saying why, when it cannot be.
QImage readBackPdf(const QString& pdftoppm, const QString& pdf, int dpi) {
    const QString png = pdf + ".png";
    QProcess run;
    run.start(pdftoppm, {"-r", QString::number(dpi), "-aa", "no", "-aaVector", "no", "-png",
                         "-singlefile", pdf, pdf});
    if (!run.waitForFinished(60000)) {
        ADD_FAILURE() << "pdftoppm did not finish";
        return {};
    }
    if (run.exitCode() != 0) {
        ADD_FAILURE() << run.readAllStandardError().toStdString();
        return {};
    }
    const QImage sheet = QImage(png).convertToFormat(QImage::Format_RGB32);
    if (sheet.isNull()) ADD_FAILURE() << "no page image";
    return sheet;
}

class printform : public testing::Test {
  protected:
    void SetUp() override { open(); }

    // One opening of the window, shown without blocking.
    void open(const TPuzzle& board = board5()) {
        form.preparePrintWindow(board);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    void closeAndOpen() {
        form.accept();
        open();
    }

    // Two moves: a move to where the pointer already is reaches no widget.
    static void click(QWidget* w, QPoint at) {
        QTest::mouseMove(w, QPoint(0, 0));
        QTest::mouseMove(w, at);
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, at);
    }
    void clickPageButton(int nr) {
        const double z = form.scaled.zoom();
        const QPoint c = toQRect(form.pageBtn->GetBtnRect(static_cast<std::uint8_t>(nr))).center();
        click(form.pageBtn, QPoint(static_cast<int>(c.x() * z), static_cast<int>(c.y() * z)));
    }
    // Drags the preview from one point through the others, one event per point.
    void drag(QPoint from, std::initializer_list<QPoint> through) {
        QTest::mousePress(form.PaintBox1, Qt::LeftButton, Qt::NoModifier, from);
        for (QPoint p : through) QTest::mouseMove(form.PaintBox1, p);
    }
    void release(QPoint at) {
        QTest::mouseRelease(form.PaintBox1, Qt::LeftButton, Qt::NoModifier, at);
    }
    void turnKnob(int pixelsUp) {
        QTest::mousePress(form.scaleRotBtn, Qt::LeftButton, Qt::NoModifier, QPoint(15, 50));
        QTest::mouseMove(form.scaleRotBtn, QPoint(15, 50 - pixelsUp));
        QTest::mouseRelease(form.scaleRotBtn, Qt::LeftButton, Qt::NoModifier,
                            QPoint(15, 50 - pixelsUp));
    }
    // Mouse wheel steps on the knob, away from the user when positive.
    void wheelKnob(int steps) {
        const QPointF at(15, 50);
        for (int i = 0; i < std::abs(steps); ++i) {
            QWheelEvent event(at, form.scaleRotBtn->mapToGlobal(at), QPoint(),
                              QPoint(0, steps > 0 ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(form.scaleRotBtn, &event);
        }
    }
    // The preview rectangle of puzzle k keeps to the drag limits.
    void expectOnThePage(int k) const {
        const TRect r = rect(k), page = previewRect(form.page.pageLandscape);
        EXPECT_GE(r.Left, 5);
        EXPECT_GE(r.Top, 5);
        EXPECT_LE(r.Right, page.Right);
        EXPECT_LE(r.Bottom, page.Bottom);
    }
    // The outer square of puzzle k as the view layer shows it: its four sides.
    void expectDrawnWhole(int k) const {
        const TPuzzleFrame fr = form.page.puzzleFrame(k, 0.5);
        const int mid = fr.side / 2;
        EXPECT_EQ(view(fr.Left, fr.Top + mid), black);
        EXPECT_EQ(view(fr.Left + mid, fr.Top), black);
        EXPECT_EQ(view(fr.Left + fr.side - 1, fr.Top + mid), black);
        EXPECT_EQ(view(fr.Left + mid, fr.Top + fr.side - 1), black);
    }
    QRgb view(int x, int y) const { return form.viewBitmap->image().pixel(x, y) | 0xFF000000u; }
    QRgb back(int x, int y) const { return form.pageBitmap->image().pixel(x, y) | 0xFF000000u; }
    TRect rect(int k) const { return form.page.calcPuzzleRect(k); }
    std::string message() const { return form.msglabel->text().toStdString(); }
    // The message after a PDF file was written: where it went.
    static std::string sent(const QString& file) {
        return "puzzle(s) send to printer: " + QDir::toNativeSeparators(file).toStdString();
    }

    TScriptedPrinting printing;
    // The fill's work runs when a test lets it.
    test::TQueuedBackground background;
    Tprintform form{nullptr, &printing, &background};
};

// ============================================================ layout

TEST_F(printform, layoutAtTheFirstOpening) {
    EXPECT_EQ(form.size(), QSize(803, 825));
    EXPECT_EQ(form.windowTitle(), "Ordano print page");
    EXPECT_EQ(form.objectName(), "printform");
    const std::pair<QWidget*, QRect> layout[] = {
        {form.Image1, {16, 24, 43, 37}},         {form.StaticText1, {72, 40, 297, 25}},
        {form.StaticText3, {424, 24, 58, 25}},   {form.StaticText2, {424, 56, 58, 25}},
        {form.pageBtn, {496, 28, 105, 50}},      {form.printbtn, {624, 32, 65, 33}},
        {form.SpeedButton1, {712, 32, 73, 33}},  {form.optionscheck, {712, 96, 73, 17}},
        {form.scaleRotBtn, {712, 152, 30, 100}}, {form.scaleLabel, {752, 184, 41, 25}},
        {form.deleteBtn, {712, 280, 81, 33}},    {form.clearBtn, {712, 328, 81, 33}},
        {form.PaintBox1, {16, 96, 450, 675}},    {form.msglabel, {16, 784, 673, 25}},
    };
    for (const auto& [w, r] : layout) EXPECT_EQ(w->geometry(), r) << w->metaObject()->className();
    const std::pair<QLabel*, QPoint> labels[] = {
        {form.Label1, {72, 16}},   {form.Label2, {16, 72}}, {form.Label5, {384, 32}},
        {form.Label3, {384, 64}},  {form.Label7, {504, 8}}, {form.Label6, {752, 160}},
        {form.Label4, {696, 792}},
    };
    for (const auto& [l, at] : labels) EXPECT_EQ(l->pos(), at) << l->text().toStdString();
    EXPECT_EQ(form.Label4->text(), "<ESC> to close");
    EXPECT_EQ(form.printbtn->text(), "print");
    EXPECT_EQ(form.SpeedButton1->text(), "close");
    EXPECT_EQ(form.deleteBtn->text(), "delete");
    EXPECT_EQ(form.clearBtn->text(), "clear all");
    EXPECT_FALSE(form.optionscheck->isChecked());

    // The knob, the label and the scale agree from the start.
    EXPECT_EQ(form.scaleRotBtn->position(), 5);
    EXPECT_EQ(form.scaleRotBtn->maximum(), 15);
    EXPECT_EQ(form.scaleLabel->text(), "1.0");
    EXPECT_EQ(form.page.printScale, 1.0f);

    // The printer as read: a PDF file on A4 at 200 dpi, margins left out.
    EXPECT_EQ(form.StaticText1->text(), "PDF file");
    const QPrinter& printer = printing.printer();
    EXPECT_EQ(form.printerPageWidth, printer.width());
    EXPECT_EQ(form.printerPageHeight, printer.height());
    // In printer pixels, and on the tooltip the paper in millimetres.
    EXPECT_EQ(form.StaticText2->text(), QString::number(printer.width()) + " px");
    EXPECT_EQ(form.StaticText3->text(), QString::number(printer.height()) + " px");
    const QRectF mm = printer.pageLayout().paintRect(QPageLayout::Millimeter);
    EXPECT_EQ(form.StaticText2->toolTip(),
              QString("%1 mm at 200 dpi").arg(std::lround(mm.width())));
    EXPECT_EQ(form.StaticText3->toolTip(),
              QString("%1 mm at 200 dpi").arg(std::lround(mm.height())));
    EXPECT_LT(printer.width(), printer.height());

    EXPECT_EQ(message(), "move puzzle to empty place on page");
    EXPECT_EQ(form.pageBtn->GetBtnStatus(0), stDown);
    EXPECT_EQ(form.pageBtn->GetBtnStatus(1), stFlat);
    EXPECT_EQ(form.page.pageCount, 1);
    EXPECT_EQ(form.page.selPuzzle, 1);
}

TEST_F(printform, pageButtonsShowTheirPages) {
    const QImage& img = form.pageBtn->Canvas().image();
    const TRect p = form.pageBtn->GetBtnRect(0);
    const TRect l = form.pageBtn->GetBtnRect(1);
    const struct {
        const char* name;
        int x, y;
        bool yellow;
    } cases[] = {
        {"inside the upright page", p.Left + 25, p.Top + 25, true},
        {"beside the upright page", p.Left + 12, p.Top + 25, false},
        {"inside the lying page", l.Left + 25, l.Top + 25, true},
        {"above the lying page", l.Left + 25, l.Top + 12, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ((img.pixel(c.x, c.y) | 0xFF000000u) == lightYellow, c.yellow);
    }
    EXPECT_EQ(img.pixel(p.Left + 15, p.Top + 25) | 0xFF000000u, black); // left side, 2 wide
    EXPECT_EQ(img.pixel(p.Left + 14, p.Top + 25) | 0xFF000000u, black);
    EXPECT_EQ(img.pixel(l.Left + 25, l.Top + 35) | 0xFF000000u, black); // bottom side
    // Read aloud by their pages.
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(form.pageBtn);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->text(QAccessible::Name), "page orientation");
    ASSERT_EQ(group->childCount(), 2);
    EXPECT_EQ(group->child(0)->text(QAccessible::Name), "portrait");
    EXPECT_EQ(group->child(1)->text(QAccessible::Name), "landscape");
}

TEST_F(printform, windowFramesAroundPrinterSymbolAndPreview) {
    const QImage shot = form.grab().toImage();
    EXPECT_EQ(shot.pixel(15, 500) | 0xFF000000u, qRgb(1, 0, 0));
    EXPECT_EQ(shot.pixel(466, 500) | 0xFF000000u, qRgb(1, 0, 0));
    EXPECT_EQ(shot.pixel(200, 95) | 0xFF000000u, qRgb(1, 0, 0));
    EXPECT_EQ(shot.pixel(200, 771) | 0xFF000000u, qRgb(1, 0, 0));
    EXPECT_EQ(shot.pixel(15, 40) | 0xFF000000u, qRgb(1, 0, 0));
    EXPECT_EQ(shot.pixel(59, 40) | 0xFF000000u, qRgb(1, 0, 0));
    // The preview shows the view layer.
    EXPECT_EQ(form.PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32),
              form.viewBitmap->image());
}

// ============================================================ preview rendering

TEST_F(printform, previewLayersAtThePageCoordinates) {
    // Background: a light blue line every 20 pixels.
    EXPECT_EQ(back(0, 7), gridBlue);
    EXPECT_EQ(back(20, 7), gridBlue);
    EXPECT_EQ(back(21, 7), white);
    EXPECT_EQ(back(7, 40), gridBlue);
    EXPECT_EQ(back(7, 41), white);
    // The selected puzzle lives on the view layer only.
    EXPECT_EQ(back(136, 301), white);
    EXPECT_EQ(view(136, 301), black);

    // Outer square (136, 249), side 178; cell box A1 at (144, 257), side 22.
    EXPECT_EQ(view(313, 301), black);
    EXPECT_EQ(view(200, 249), black);
    EXPECT_EQ(view(200, 426), black);
    EXPECT_EQ(view(144, 270), black);
    EXPECT_EQ(view(165, 270), black);
    EXPECT_EQ(view(166, 270), white);
    // A1 < A2: "<" from (175, 263) over (170, 268).
    EXPECT_EQ(view(175, 263), black);
    EXPECT_EQ(view(170, 268), black);
    EXPECT_EQ(view(173, 268), white);
    // B1 > C1: point down from (150, 317) over (155, 322).
    EXPECT_EQ(view(150, 317), black);
    EXPECT_EQ(view(155, 322), black);
    EXPECT_EQ(view(155, 317), white);

    // The given digit blue, the player's black, centred in their boxes.
    const QRect a1(145, 258, 20, 20), a2(179, 258, 20, 20);
    EXPECT_GT(countColour(form.viewBitmap->image(), a1, blue), 10);
    EXPECT_EQ(countColour(form.viewBitmap->image(), a1, black), 0);
    EXPECT_GT(countColour(form.viewBitmap->image(), a2, black), 10);

    // Selection marks on the rectangle (136, 248)-(314, 426): corner discs,
    // and a blue line 2 wide through their centres.
    EXPECT_EQ(view(141, 253), blue);
    EXPECT_EQ(view(308, 420), blue);
    EXPECT_EQ(view(136, 253), black); // disc outline
    EXPECT_EQ(view(141, 330), blue);
    EXPECT_EQ(view(142, 330), blue);
    EXPECT_EQ(view(200, 253), blue);
    EXPECT_EQ(view(200, 254), blue);

    // Deselected on closing: the puzzle moves to the background layer.
    form.accept();
    form.redrawPage();
    EXPECT_EQ(back(136, 301), black);
    EXPECT_EQ(view(141, 330), white);
    EXPECT_EQ(form.viewBitmap->image(), form.pageBitmap->image());
}

TEST_F(printform, optionsCheckBoxShowsAndHidesTheOptions) {
    // Cell C3 holds every option; its digit 1 goes to (216, 327), dark gray
    // on the screen (gray on paper).
    const QRect c3(214, 325, 22, 22), a1(145, 258, 20, 20);
    auto grayIn = [&](QRect r) {
        return countColour(form.viewBitmap->image(), r, qRgb(96, 96, 96));
    };
    EXPECT_EQ(grayIn(c3), 0);
    QTest::mouseClick(form.optionscheck, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
    ASSERT_TRUE(form.optionscheck->isChecked());
    EXPECT_GT(grayIn(QRect(216, 327, 7, 8)), 3);
    EXPECT_EQ(grayIn(a1), 0); // a cell with a number shows none
    QTest::mouseClick(form.optionscheck, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
    EXPECT_EQ(grayIn(c3), 0);
}

// ============================================================ mouse

TEST_F(printform, pressSelectsTheTopmostAndMovesItToTheViewLayer) {
    closeAndOpen(); // two puzzles, the second selected, put on top of the first
    ASSERT_EQ(form.page.pageCount, 2);
    form.page.pagePuzzles[2].x = form.page.pagePuzzles[1].x;
    form.page.pagePuzzles[2].y = form.page.pagePuzzles[1].y;
    form.redrawPage();
    drag({225, 337}, {{125, 337}}); // the second one 100 pixels left
    release({125, 337});
    EXPECT_EQ(form.page.selPuzzle, 2);
    EXPECT_FALSE(form.dragging);
    EXPECT_EQ(rect(2).Left, 36);

    // A press outside every puzzle changes nothing.
    drag({440, 10}, {});
    release({440, 10});
    EXPECT_EQ(form.page.selPuzzle, 2);

    drag({300, 337}, {});
    EXPECT_EQ(form.page.selPuzzle, 1);
    EXPECT_TRUE(form.dragging);
    release({300, 337});
    EXPECT_EQ(back(36, 301), black);  // the second on the background
    EXPECT_EQ(back(136, 301), white); // the first not
    EXPECT_EQ(view(136, 301), black);
    EXPECT_EQ(view(141, 253), blue);
}

TEST_F(printform, dragStopsAtTheLimitsAndFollowsThePointerBack) {
    // From the centre of the 5 x 5 at (136, 248)-(314, 426), one pixel a move.
    const struct {
        const char* name;
        QPoint step;
        int moves;
        std::function<int(const TRect&)> edge;
        int limit;
    } cases[] = {
        {"left", {-1, 0}, 200, [](const TRect& r) { return r.Left; }, 5},
        {"right", {1, 0}, 200, [](const TRect& r) { return r.Right; }, 450},
        {"up", {0, -1}, 300, [](const TRect& r) { return r.Top; }, 5},
        {"down", {0, 1}, 300, [](const TRect& r) { return r.Bottom; }, 675},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // y * 0.5 - 89 whole, so that every step moves the rectangle by one.
        form.page.pagePuzzles[1].x = 450;
        form.page.pagePuzzles[1].y = 674;
        QPoint at(225, 337);
        QTest::mousePress(form.PaintBox1, Qt::LeftButton, Qt::NoModifier, at);
        for (int i = 0; i < c.moves; ++i) {
            const QPoint next = at + c.step;
            if (next.x() < 0 || next.y() < 0 || next.x() >= 450 || next.y() >= 675) break;
            at = next;
            QTest::mouseMove(form.PaintBox1, at);
        }
        EXPECT_EQ(c.edge(rect(1)), c.limit);
        EXPECT_EQ(QPoint(form.dragX, form.dragY), at);
        // One pixel back moves the puzzle back at once.
        QTest::mouseMove(form.PaintBox1, at - c.step);
        EXPECT_EQ(c.edge(rect(1)), c.limit - c.step.x() - c.step.y());
        release(at - c.step);
    }
}

TEST_F(printform, dragStepsAreTestedBeforeTheyAreTaken) {
    // 20 pixels to go to the limit, a step of 50: the puzzle overshoots.
    form.page.pagePuzzles[1].x = 228; // Left = Round(114 - 89) = 25
    drag({100, 337}, {{50, 337}});
    EXPECT_EQ(rect(1).Left, -25);
    // Now past it: further moves left are refused, the pointer still tracked.
    QTest::mouseMove(form.PaintBox1, QPoint(40, 337));
    EXPECT_EQ(rect(1).Left, -25);
    EXPECT_EQ(form.dragX, 40);
    // Moves outside the preview are ignored; so are moves without a drag.
    QTest::mouseMove(form.PaintBox1, QPoint(-1, 337));
    QTest::mouseMove(form.PaintBox1, QPoint(450, 337));
    EXPECT_EQ(form.dragX, 40);
    // Released past the edge: back on the page, where a slow drag stops.
    release({40, 337});
    EXPECT_EQ(rect(1).Left, 5);
    QTest::mouseMove(form.PaintBox1, QPoint(300, 300));
    EXPECT_EQ(rect(1).Left, 5);
    EXPECT_EQ(form.dragX, 40);
}

TEST_F(printform, aPuzzleReleasedPastTheEdgeComesBackOntoThePage) {
    // One fast move from the centre of the 5 x 5 at (450, 675), whose
    // square reaches 177.5 units each way: the step is allowed, as the
    // puzzle was well inside before it, and carries it past the edge.
    const struct {
        const char* name;
        QPoint to;
        std::function<bool(const TRect&)> past;
        TPagePuzzle back;
    } cases[] = {
        {"up: row A off the page",
         {225, 37},
         [](const TRect& r) { return r.Top < 0; },
         {450, 188, 1}},
        {"left", {25, 337}, [](const TRect& r) { return r.Left < 0; }, {188, 675, 1}},
        {"right", {445, 337}, [](const TRect& r) { return r.Right > 450; }, {722, 675, 1}},
        {"down", {225, 670}, [](const TRect& r) { return r.Bottom > 675; }, {450, 1172, 1}},
        {"into the top left corner",
         {20, 20},
         [](const TRect& r) { return r.Left < 0 && r.Top < 0; },
         {188, 188, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form.page.pagePuzzles[1].x = 450;
        form.page.pagePuzzles[1].y = 675;
        drag({225, 337}, {c.to});
        EXPECT_TRUE(c.past(rect(1)));
        release(c.to);
        EXPECT_EQ(form.page.pagePuzzles[1], c.back);
        expectOnThePage(1);
        expectDrawnWhole(1);
        EXPECT_EQ(form.page.selPuzzle, 1);
        EXPECT_EQ(message(), "move puzzle to empty place on page");
    }
    // A press and release that drag nothing move nothing.
    form.page.pagePuzzles[1].y = 60;
    drag({440, 10}, {});
    release({440, 10});
    EXPECT_EQ(form.page.pagePuzzles[1].y, 60);
}

// ============================================================ buttons

TEST_F(printform, deleteAndClearAll) {
    closeAndOpen();
    closeAndOpen();
    // In a row across the middle, the second in the centre.
    for (const auto& [k, x] : {std::pair{1, 200}, std::pair{2, 450}, std::pair{3, 700}}) {
        form.page.pagePuzzles[k].x = static_cast<std::int16_t>(x);
        form.page.pagePuzzles[k].y = 675;
    }
    drag({225, 337}, {});
    release({225, 337});
    ASSERT_EQ(form.page.selPuzzle, 2);
    QTest::mouseClick(form.deleteBtn, Qt::LeftButton);
    EXPECT_EQ(form.page.pageCount, 2);
    EXPECT_EQ(form.page.selPuzzle, 0);
    EXPECT_EQ(form.page.pagePuzzles[1].x, 200);
    EXPECT_EQ(form.page.pagePuzzles[2].x, 700);
    EXPECT_EQ(form.viewBitmap->image(), form.pageBitmap->image());
    EXPECT_EQ(view(220, 249), gridBlue); // the deleted one's top side: background again
    QTest::mouseClick(form.deleteBtn, Qt::LeftButton); // nothing selected
    EXPECT_EQ(form.page.pageCount, 2);

    QTest::mouseClick(form.clearBtn, Qt::LeftButton);
    EXPECT_EQ(form.page.pageCount, 0);
    EXPECT_EQ(countColour(form.viewBitmap->image(), QRect(0, 0, 450, 675), black), 0);
    EXPECT_EQ(view(20, 20), gridBlue);
}

TEST_F(printform, knobSetsTheScale) {
    const struct {
        int pixelsUp;
        int position;
        const char* label;
        float scale;
        int side; // 5 x 5 in preview pixels
    } cases[] = {
        {100, 15, "1.5", 1.5f, 266}, {-200, 0, "0.75", 0.75f, 133}, {50, 5, "1.0", 1.0f, 178},
        {40, 9, "1.2", 1.2f, 213},   {10, 10, "1.25", 1.25f, 222},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        turnKnob(c.pixelsUp);
        EXPECT_EQ(form.scaleRotBtn->position(), c.position);
        EXPECT_EQ(form.scaleLabel->text(), c.label);
        EXPECT_FLOAT_EQ(form.page.printScale, c.scale);
        EXPECT_EQ(rect(1).Right - rect(1).Left, c.side);
        const TPuzzleFrame fr = form.page.puzzleFrame(1, 0.5);
        EXPECT_EQ(view(fr.Left, fr.Top + fr.side / 2), black);
    }
}

TEST_F(printform, aGrowingPuzzleIsMovedBackOntoThePage) {
    closeAndOpen();
    // Both at the drag limits at scale 1: the first at the top left, the
    // second at the bottom right.
    form.page.pagePuzzles[1] = {188, 188, 1};
    form.page.pagePuzzles[2] = {722, 1172, 2};
    for (int k = 1; k <= 2; ++k) expectOnThePage(k);

    // Five wheel steps: position 10, scale 1.25, 443.75 units a side.
    wheelKnob(5);
    ASSERT_EQ(form.scaleLabel->text(), "1.25");
    EXPECT_EQ(form.page.pagePuzzles[1], (TPagePuzzle{232, 232, 1}));
    EXPECT_EQ(form.page.pagePuzzles[2], (TPagePuzzle{678, 1128, 2}));
    for (int k = 1; k <= 2; ++k) {
        SCOPED_TRACE(k);
        expectOnThePage(k);
        expectDrawnWhole(k);
    }

    // Dragged by the knob as well, and in landscape.
    clickPageButton(1);
    form.page.pagePuzzles[2] = {1128, 678, 2};
    turnKnob(50); // position 15, scale 1.5: 532.5 units
    ASSERT_EQ(form.scaleLabel->text(), "1.5");
    EXPECT_EQ(form.page.pagePuzzles[2], (TPagePuzzle{1083, 633, 2}));
    expectOnThePage(2);
    // Smaller again: the puzzles stay where the larger scale put them.
    wheelKnob(-10);
    EXPECT_EQ(form.page.pagePuzzles[2], (TPagePuzzle{1083, 633, 2}));
    EXPECT_EQ(message(), "move puzzle to empty place on page");
}

TEST_F(printform, aLargerScaleNeverPutsPuzzlesOverEachOther) {
    // The knob turned to 1.5 in one move; each puzzle is a 5 x 5 (355 units
    // at 1.0) unless the case says otherwise.
    const struct {
        const char* name;
        int puzzles;
        int size;
        std::function<void(TPrintPage&)> arrange;
        const char* kept;
        int position;
    } cases[] = {
        // Two columns hold a 5 x 5 up to 1.2 (426 units): at 1.25 the gap
        // a drag leaves at the left edge is missing.
        {"six in two columns and three rows", 6, 5,
         [](TPrintPage& p) {
             for (int k = 1; k <= 6; ++k) {
                 const TPagePuzzle c = p.placeCentre(k - 1, 2, 3);
                 p.pagePuzzles[k].x = c.x;
                 p.pagePuzzles[k].y = c.y;
             }
         },
         "1.2", 9},
        // Room for both at 1.5 one above the other.
        {"two side by side", 2, 5,
         [](TPrintPage& p) {
             p.pagePuzzles[1].x = 225;
             p.pagePuzzles[2].x = 675;
             p.pagePuzzles[1].y = p.pagePuzzles[2].y = 675;
         },
         "1.5", 15},
        // A 9 x 9 is 889 units at 1.4, wider than the page at 1.45.
        {"one 9 x 9", 1, 9, [](TPrintPage&) {}, "1.4", 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form.clearPage();
        wheelKnob(-15);
        wheelKnob(5);
        ASSERT_EQ(form.scaleLabel->text(), "1.0");
        for (int i = 0; i < c.puzzles; ++i) open(test::emptyPuzzle(c.size));
        ASSERT_EQ(form.page.pageCount, c.puzzles);
        c.arrange(form.page);
        form.redrawPage();
        ASSERT_FALSE(form.page.anyOverlap());
        form.msglabel->clear();

        turnKnob(100);
        EXPECT_EQ(form.scaleLabel->text(), c.kept);
        EXPECT_EQ(form.scaleRotBtn->position(), c.position);
        EXPECT_FLOAT_EQ(form.page.printScale, (c.position + 15) * 0.05f);
        EXPECT_EQ(message(), std::string(c.kept) == "1.5"
                                 ? ""
                                 : "no room for every puzzle at scale 1.5: scale " +
                                       std::string(c.kept) + " kept");
        EXPECT_FALSE(form.page.anyOverlap());
        for (int k = 1; k <= c.puzzles; ++k) {
            SCOPED_TRACE(k);
            expectOnThePage(k);
            expectDrawnWhole(k);
        }
        // Smaller again: always allowed.
        wheelKnob(-1);
        EXPECT_EQ(form.scaleRotBtn->position(), c.position - 1);
        EXPECT_FALSE(form.page.anyOverlap());
    }
}

TEST_F(printform, aPuzzleLargerThanThePageGoesToTheTopLeft) {
    // The knob keeps a lone 9 x 9 on the page: 1.4 (889 units) but not 1.45.
    form.clearPage();
    TPuzzle nine = test::emptyPuzzle(9);
    test::place(nine, 1, 1, 9, csGiven);
    open(nine);
    wheelKnob(8);
    EXPECT_EQ(form.page.pagePuzzles[1], (TPagePuzzle{455, 675, 1}));
    EXPECT_EQ(message(), "move puzzle to empty place on page");
    wheelKnob(1);
    EXPECT_EQ(form.scaleLabel->text(), "1.4");
    EXPECT_EQ(message(), "no room for every puzzle at scale 1.45: scale 1.4 kept");
    EXPECT_EQ(scaleRefusedMessage(1.45, 1.4).toStdString(), message());
    EXPECT_EQ(form.page.pagePuzzles[1], (TPagePuzzle{455, 675, 1}));

    // The print button can still bring one larger than the page: a 9 x 9
    // (952.5 units) while the scale is 1.5.
    form.clearPage();
    turnKnob(100);
    ASSERT_EQ(form.scaleLabel->text(), "1.5");
    open(nine);
    EXPECT_EQ(message(), "no free place on the page: the puzzle lies over others");
    const std::string tooLarge = "9 x 9 puzzle does not fit on the page at this scale";
    EXPECT_EQ(doesNotFitMessage(9).toStdString(), tooLarge);
    // Dragged, it goes to the top left when released: its left and top
    // sides where a drag stops, the right side off the page.
    drag({200, 200}, {{150, 300}});
    release({150, 300});
    EXPECT_EQ(form.page.pagePuzzles[1], (TPagePuzzle{487, 487, 1}));
    EXPECT_EQ(message(), tooLarge);
    const TPuzzleFrame fr = form.page.puzzleFrame(1, 0.5);
    EXPECT_EQ(rect(1).Left, 6);
    EXPECT_EQ(rect(1).Top, 6);
    EXPECT_GT(rect(1).Right, 450);
    EXPECT_EQ(view(fr.Left, fr.Top + 100), black);
    EXPECT_EQ(view(fr.Left + 100, fr.Top), black);
    form.msglabel->clear();
    drag({200, 200}, {{200, 300}});
    release({200, 300});
    EXPECT_EQ(message(), tooLarge);

    // Smaller, and still too large: allowed, the message stays.
    wheelKnob(-1);
    EXPECT_EQ(form.scaleLabel->text(), "1.45");
    EXPECT_EQ(message(), tooLarge);
    // At a scale at which it fits: the message goes.
    wheelKnob(-1);
    EXPECT_EQ(form.scaleLabel->text(), "1.4");
    EXPECT_EQ(message(), "");
    EXPECT_EQ(form.page.pagePuzzles[1], (TPagePuzzle{455, 471, 1}));
    // A message of another kind stays.
    wheelKnob(-1);
    form.msglabel->setText("printing");
    wheelKnob(-1);
    EXPECT_EQ(message(), "printing");
}

TEST_F(printform, orientationSwitchesBackAndForth) {
    form.page.pagePuzzles[1].x = 300;
    form.page.pagePuzzles[1].y = 400;
    clickPageButton(1);
    EXPECT_TRUE(form.page.pageLandscape);
    EXPECT_EQ(form.pageBtn->GetBtnStatus(1), stDown);
    EXPECT_EQ(form.pageBtn->GetBtnStatus(0), stFlat);
    EXPECT_EQ(form.PaintBox1->geometry(), QRect(16, 96, 675, 450));
    EXPECT_EQ(form.viewBitmap->image().size(), QSize(675, 450));
    EXPECT_EQ(form.pageBitmap->image().size(), QSize(675, 450));
    EXPECT_EQ(form.page.pagePuzzles[1], (TPagePuzzle{400, 600, 1}));
    EXPECT_EQ(printing.printer().pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_GT(form.printerPageWidth, form.printerPageHeight);
    EXPECT_EQ(form.StaticText2->text(), QString::number(form.printerPageWidth) + " px");
    const TPuzzleFrame fr = form.page.puzzleFrame(1, 0.5);
    EXPECT_EQ(view(fr.Left, fr.Top + 20), black);

    clickPageButton(1); // already landscape: nothing moves
    EXPECT_EQ(form.page.pagePuzzles[1], (TPagePuzzle{400, 600, 1}));

    clickPageButton(0);
    EXPECT_FALSE(form.page.pageLandscape);
    EXPECT_EQ(form.page.pagePuzzles[1], (TPagePuzzle{300, 400, 1}));
    EXPECT_EQ(form.PaintBox1->size(), QSize(450, 675));
    EXPECT_LT(form.printerPageWidth, form.printerPageHeight);

    // Reopened in landscape: the page stays so; the new puzzle would cover
    // the first in the centre, so it goes to the first free place.
    clickPageButton(1);
    closeAndOpen();
    EXPECT_TRUE(form.page.pageLandscape);
    EXPECT_EQ(form.pageBtn->GetBtnStatus(1), stDown);
    EXPECT_EQ(form.viewBitmap->image().size(), QSize(675, 450));
    EXPECT_EQ(form.page.pagePuzzles[2], (TPagePuzzle{225, 225, 2}));
    EXPECT_FALSE(form.page.anyOverlap());
    EXPECT_EQ(message(), "move puzzle to empty place on page");
}

TEST_F(printform, aFullPageStillOpens) {
    for (int i = 0; i < 4; ++i) closeAndOpen();
    EXPECT_EQ(form.page.pageCount, 5);
    EXPECT_EQ(message(), "move puzzle to empty place on page");
    EXPECT_FALSE(form.page.anyOverlap());
    // The first, in the centre, leaves no sixth place free.
    closeAndOpen();
    EXPECT_EQ(form.page.pageCount, 6);
    EXPECT_EQ(message(), "no free place on the page: the puzzle lies over others");
    closeAndOpen();
    EXPECT_EQ(form.page.pageCount, 6);
    EXPECT_EQ(message(), "page is full");
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.page.selPuzzle, 0);
}

TEST_F(printform, everyWayOfClosingIsOkAndDeselects) {
    const std::pair<const char*, std::function<void(Tprintform&)>> ways[] = {
        {"close button", [](Tprintform& f) { QTest::mouseClick(f.SpeedButton1, Qt::LeftButton); }},
        {"Escape on the window", [](Tprintform& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
        {"Escape over a control",
         [](Tprintform& f) { QTest::keyClick(f.optionscheck, Qt::Key_Escape); }},
        {"close box", [](Tprintform& f) { f.close(); }},
    };
    for (const auto& [name, close] : ways) {
        SCOPED_TRACE(name);
        form.page.selPuzzle = 1;
        form.setResult(-1);
        close(form);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(form.page.selPuzzle, 0);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
}

// ============================================================ printer

TEST_F(printform, printerSymbolRunsThePrintDialog) {
    printing.dialog = [](QPrinter& p) {
        p.setPageSize(QPageSize(QPageSize::A5));
        p.setPageOrientation(QPageLayout::Landscape); // the page's orientation wins
        return true;
    };
    QTest::mouseClick(form.Image1, Qt::LeftButton);
    EXPECT_EQ(printing.dialogs, 1);
    EXPECT_EQ(printing.printer().pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(form.printerPageWidth, printing.printer().width());
    EXPECT_EQ(form.StaticText3->text(), QString::number(printing.printer().height()) + " px");
    EXPECT_LT(form.printerPageHeight, 1654); // A5 is shorter than A4 is wide

    // A cancelled dialog changes nothing.
    const std::uint16_t before = form.printerPageWidth;
    printing.dialog = [](QPrinter&) { return false; };
    form.Image1Click();
    EXPECT_EQ(printing.dialogs, 2);
    EXPECT_EQ(form.printerPageWidth, before);
}

TEST_F(printform, printingOutcomes) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* name;
        QString file;
        const char* message;
        bool written;
    } cases[] = {
        {"file name cancelled", "", "", false},
        {"printer fails", dir.filePath("missing/page.pdf"), "print failed", false},
        {"printed", dir.filePath("page.pdf"), "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form.page.selPuzzle = 1;
        printing.fileName = c.file;
        QTest::mouseClick(form.printbtn, Qt::LeftButton);
        EXPECT_EQ(message(), c.written ? sent(c.file) : c.message);
        EXPECT_EQ(form.msglabel->toolTip(), c.written ? c.file : QString());
        EXPECT_EQ(QFile::exists(c.file), c.written);
        EXPECT_EQ(form.page.selPuzzle, c.file.isEmpty() ? 1 : 0);
    }
    EXPECT_EQ(printing.fileQuestions, 3);
}

TEST_F(printform, aPageWherepuzzlesOverlapAsksFirst) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    printing.fileName = dir.filePath("page.pdf");
    closeAndOpen();
    EXPECT_FALSE(form.page.anyOverlap());
    QTest::mouseClick(form.printbtn, Qt::LeftButton);
    EXPECT_EQ(printing.overlapQuestions, 0);
    EXPECT_TRUE(QFile::remove(printing.fileName));
    // Dragged over the first: the question, and no means no.
    form.page.pagePuzzles[2] = {form.page.pagePuzzles[1].x, form.page.pagePuzzles[1].y, 2};
    printing.printAnyway = false;
    QTest::mouseClick(form.printbtn, Qt::LeftButton);
    EXPECT_EQ(printing.overlapQuestions, 1);
    EXPECT_EQ(message(), "not printed: puzzles overlap on the page");
    EXPECT_FALSE(QFile::exists(printing.fileName));
    printing.printAnyway = true;
    QTest::mouseClick(form.printbtn, Qt::LeftButton);
    EXPECT_EQ(printing.overlapQuestions, 2);
    EXPECT_EQ(message(), sent(printing.fileName));
    EXPECT_TRUE(QFile::exists(printing.fileName));
}

TEST_F(printform, theWindowScalesAndItsHitTestsFollow) {
    form.scaled.availableArea = [] { return QRect(0, 0, 2560, 1600); }; // room for 150%
    for (const double z : {0.75, 1.5}) {
        SCOPED_TRACE(z);
        form.scaled.setZoom(z);
        ASSERT_DOUBLE_EQ(form.scaled.zoom(), z);
        EXPECT_EQ(form.size(), QSize(std::lround(803 * z), std::lround(825 * z)));
        EXPECT_EQ(form.PaintBox1->geometry(), zoomedRect(QRect(16, 96, 450, 675), z));
        EXPECT_EQ(form.viewBitmap->size(), QSize(450, 675));
        // Units a multiple of 4 fall on whole pixels at both zooms.
        auto at = [z](QPoint p) {
            return QPoint(static_cast<int>(std::ceil(p.x() * z)),
                          static_cast<int>(std::ceil(p.y() * z)));
        };
        // The puzzle in the centre, (136, 248)-(314, 426) in preview units,
        // dragged 48 units left; its frame on the view layer follows.
        const QPoint from = at({224, 336}), to = at({176, 336});
        QTest::mousePress(form.PaintBox1, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(form.PaintBox1, to);
        QTest::mouseRelease(form.PaintBox1, Qt::LeftButton, Qt::NoModifier, to);
        EXPECT_EQ(rect(1).Left, 88);
        const TCanvas& c = *form.viewBitmap;
        EXPECT_EQ(c.image().pixel(c.device(88), c.device(337)) | 0xFF000000u, black);
        // The landscape button by its logical place.
        clickPageButton(1);
        EXPECT_TRUE(form.page.pageLandscape);
        clickPageButton(0);
        form.page.pagePuzzles[1] = {450, 675, 1};
        form.redrawPage();
    }
}

TEST(printPlatform, withoutPrintersThePrinterIsAPdfFile) {
    TQtPrintPlatform desktop;
    Tprintform form(nullptr, &desktop);
    form.preparePrintWindow(board5());
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        EXPECT_EQ(desktop.printer().outputFormat(), QPrinter::PdfFormat);
        EXPECT_EQ(form.StaticText1->text(), "PDF file");
        EXPECT_TRUE(desktop.printer().outputFileName().endsWith(".pdf"));
    } else {
        EXPECT_EQ(desktop.printer().outputFormat(), QPrinter::NativeFormat);
        EXPECT_EQ(form.StaticText1->text(), desktop.printer().printerName());
    }
    EXPECT_GT(form.printerPageWidth, 0);
    EXPECT_EQ(form.printerPageWidth, desktop.printer().width());
}

// The printed page, read back as an image at the printer's resolution.
class printedPage : public printform, public testing::WithParamInterface<bool> {};

TEST_P(printedPage, puzzlesAndFooterWhereTheFactorPutsThem) {
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    const bool landscape = GetParam();

    closeAndOpen();
    if (landscape) clickPageButton(1);
    ASSERT_EQ(form.page.pageLandscape, landscape);
    turnKnob(10); // scale 1.05
    TPrintPage& page = form.page;
    const int W = page.pageWidth(), H = page.pageHeight();
    page.pagePuzzles[1].x = static_cast<std::int16_t>(W / 4);
    page.pagePuzzles[1].y = static_cast<std::int16_t>(H / 4);
    page.pagePuzzles[2].x = static_cast<std::int16_t>(W * 3 / 5);
    page.pagePuzzles[2].y = static_cast<std::int16_t>(H * 2 / 3);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    printing.fileName = dir.filePath("page.pdf");
    QTest::mouseClick(form.printbtn, Qt::LeftButton);
    ASSERT_EQ(message(), sent(printing.fileName));

    const int dpi = printing.printer().resolution();
    const QImage sheet = readBackPdf(pdftoppm, printing.fileName, dpi);
    ASSERT_FALSE(sheet.isNull());

    // Printer pixels start at the printable area's corner.
    const QRect area = printing.printer().pageLayout().paintRectPixels(dpi);
    const int ox = area.left(), oy = area.top();
    // The paper's tighter side sets the factor: the whole page is on the paper.
    const double f = form.printFactor();
    EXPECT_LE(f, (landscape ? form.printerPageHeight : form.printerPageWidth) / 900.0);
    EXPECT_LE(f, (landscape ? form.printerPageWidth : form.printerPageHeight) / 1350.0);
    const double g = f * double(page.printScale);
    const int pen = static_cast<int>(f + 0.8);
    auto dark = [&](int x, int y) { return qGray(sheet.pixel(ox + x, oy + y)) < 80; };
    for (int k = 1; k <= 2; ++k) {
        SCOPED_TRACE(k);
        const TPagePuzzle& e = page.pagePuzzles[k];
        const int L = static_cast<int>(std::nearbyint(e.x * f - 355 * g / 2));
        const int T = static_cast<int>(std::nearbyint(e.y * f - 355 * g / 2));
        const int side = static_cast<int>(std::nearbyint(355 * g));
        const int mid = side / 2;
        // The left and top sides of the outer square, pen pixels deep.
        for (int d = 0; d < pen; ++d) {
            EXPECT_TRUE(dark(L + d, T + mid));
            EXPECT_TRUE(dark(L + mid, T + d));
            EXPECT_TRUE(dark(L + side - 1 - d, T + mid));
        }
        EXPECT_FALSE(dark(L - 2, T + mid));
        EXPECT_FALSE(dark(L + pen + 2, T + mid));
        EXPECT_FALSE(dark(L + mid, T - 2));
        EXPECT_FALSE(dark(L + side + 1, T + mid));
    }
    // The footer: gray text in the last Round(16 f) pixel rows, at the left.
    const int fh = static_cast<int>(std::nearbyint(f * 16));
    const int footTop = oy + form.printerPageHeight - fh;
    EXPECT_GT(countColour(sheet, QRect(ox, footTop, area.width() / 2, fh), gray), 20);
    EXPECT_EQ(countColour(sheet, QRect(ox, footTop - 3 * fh, area.width(), 3 * fh), gray), 0);
    EXPECT_EQ(countColour(sheet, QRect(ox + area.width() / 2, footTop, area.width() / 2, fh), gray),
              0);
    EXPECT_EQ(form.page.selPuzzle, 0);
}

INSTANTIATE_TEST_SUITE_P(orientations, printedPage, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "landscape" : "portrait"; });

TEST_F(printform, aPuzzleBroughtBackOntoThePageIsPrintedWhole) {
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    const struct {
        const char* name;
        bool landscape;
        std::function<void()> arrange;
    } cases[] = {
        // The fault as it was seen: a fast drag up, row A off the printed page.
        {"fast drag past the top", false,
         [this] {
             drag({225, 337}, {{225, 37}});
             release({225, 37});
         }},
        {"grown at the right edge", false,
         [this] {
             form.page.pagePuzzles[1].x = 722;
             wheelKnob(10);
         }},
        {"landscape, fast drag into the top left corner", true,
         [this] {
             drag({337, 225}, {{20, 20}});
             release({20, 20});
         }},
        // The far end of the long side: paper shorter than 2:3 must not cut it.
        {"fast drag past the bottom", false,
         [this] {
             drag({225, 337}, {{225, 670}});
             release({225, 670});
         }},
        {"landscape, fast drag past the right", true,
         [this] {
             drag({337, 225}, {{670, 225}});
             release({670, 225});
         }},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int file = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form.clearPage();
        wheelKnob(-15); // scale 0.75 ...
        wheelKnob(5);   // ... then 1.0
        if (form.page.pageLandscape != c.landscape) clickPageButton(c.landscape ? 1 : 0);
        open();
        c.arrange();

        printing.fileName = dir.filePath(QString("page%1.pdf").arg(++file));
        QTest::mouseClick(form.printbtn, Qt::LeftButton);
        ASSERT_EQ(message(), sent(printing.fileName));
        const int dpi = printing.printer().resolution();
        const QImage sheet = readBackPdf(pdftoppm, printing.fileName, dpi);
        ASSERT_FALSE(sheet.isNull());

        // The square in printer pixels lies in the printable area, its four
        // sides printed, and A1's given number in blue.
        const QRect area = printing.printer().pageLayout().paintRectPixels(dpi);
        const TPuzzleFrame fr = form.page.puzzleFrame(1, form.printFactor());
        EXPECT_GE(fr.Left, 0);
        EXPECT_GE(fr.Top, 0);
        EXPECT_LE(fr.Left + fr.side, area.width());
        EXPECT_LE(fr.Top + fr.side, area.height());
        const QPoint o = area.topLeft();
        auto dark = [&](int x, int y) { return qGray(sheet.pixel(o.x() + x, o.y() + y)) < 80; };
        const int mid = fr.side / 2;
        EXPECT_TRUE(dark(fr.Left, fr.Top + mid));
        EXPECT_TRUE(dark(fr.Left + mid, fr.Top));
        EXPECT_TRUE(dark(fr.Left + fr.side - 1, fr.Top + mid));
        EXPECT_TRUE(dark(fr.Left + mid, fr.Top + fr.side - 1));
        const TRect a1 = numberBox(1, 1);
        const QRect box(o.x() + fr.Left + roundEven(a1.Left * fr.g),
                        o.y() + fr.Top + roundEven(a1.Top * fr.g), roundEven(numberSide * fr.g),
                        roundEven(numberSide * fr.g));
        int bluePixels = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                const QRgb px = sheet.pixel(x, y);
                if (qBlue(px) > 180 && qRed(px) < 80 && qGreen(px) < 80) ++bluePixels;
            }
        EXPECT_GT(bluePixels, 50);
    }
}

#ifdef ORDANO_QUEUED_INPUT
// Clicks that the window system has queued before the first is handled,
// as from a quick user: each prints its own page, one after the other.
TEST_F(printform, twoQuickPrintClicksEachPrint) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QWindow* window = form.windowHandle();
    const QPointF at = form.printbtn->geometry().center();
    const QPointF global = form.mapToGlobal(at);
    // The button's look at rest, with the pointer over it.
    QCursor::setPos(global.toPoint());
    QCoreApplication::processEvents();
    const QImage up = form.printbtn->grab().toImage();

    const QString first = dir.filePath("first.pdf"), second = dir.filePath("second.pdf");
    struct TStart {
        std::string message;
        bool firstPrinted;
        bool down;
    };
    std::vector<TStart> starts;
    printing.onFileQuestion = [&] {
        starts.push_back({message(), QFile::exists(first), form.printbtn->isDown()});
        return starts.size() == 1 ? first : second;
    };
    for (int i = 0; i < 2; ++i) {
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
            window, at, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
            window, at, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(second); }, 5000));
    QCoreApplication::processEvents();

    ASSERT_EQ(starts.size(), 2u);
    EXPECT_FALSE(starts[0].firstPrinted);
    // The second job starts once the first is done, not inside it.
    EXPECT_EQ(starts[1].message, sent(first));
    EXPECT_TRUE(starts[1].firstPrinted);
    EXPECT_FALSE(starts[0].down);
    EXPECT_FALSE(starts[1].down);
    EXPECT_EQ(message(), sent(second));
    EXPECT_FALSE(form.printbtn->isDown());
    EXPECT_EQ(form.printbtn->grab().toImage(), up);
}
#endif

// ============================================================ languages and looks

// Every caption whole inside its control, and every control inside the
// window and clear of the others, in each language at each zoom.
TEST(printformCaptions, fitTheirControlsInEveryLanguageAndZoom) {
    for (const QString lang : {"en", "de", "fr"}) {
        SCOPED_TRACE(lang.toStdString());
        auto qm = std::make_unique<QTranslator>();
        if (lang != "en") {
            ASSERT_TRUE(qm->load("ordano_" + lang, settings::buildTranslations));
            QCoreApplication::installTranslator(qm.get());
        }
        TScriptedPrinting printing;
        test::TQueuedBackground background;
        Tprintform form(nullptr, &printing, &background);
        form.preparePrintWindow(board5());
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        const QString pdf = lang == "de" ? "PDF-Datei" : lang == "fr" ? "fichier PDF" : "PDF file";
        EXPECT_EQ(form.StaticText1->text(), pdf);
        EXPECT_NE(form.windowTitle(), "printform");
        form.scaled.availableArea = [] { return QRect(0, 0, 4000, 3000); }; // room for 300%
        for (const double z : {0.5, 0.67, 0.75, 0.9, 1.0, 1.1, 1.25, 1.5, 2.0, 2.5, 3.0}) {
            SCOPED_TRACE(z);
            form.scaled.setZoom(z);
            QCoreApplication::processEvents();
            ASSERT_DOUBLE_EQ(form.scaled.zoom(), z);
            const QRect window = form.rect();
            const QList<QWidget*> controls =
                form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            for (QWidget* w : controls) {
                if (!w->isVisible()) continue;
                const QString text = captionText(w);
                const std::string name =
                    text.isEmpty() ? w->metaObject()->className() : text.toStdString();
                if (!text.isEmpty()) {
                    EXPECT_LE(w->fontMetrics().horizontalAdvance(text), captionRoom(w)) << name;
                    EXPECT_FALSE(text.contains(QChar(0x2026))) << name;
                }
                EXPECT_TRUE(window.contains(w->geometry())) << name;
                for (QWidget* o : controls)
                    if (o != w && o->isVisible()) {
                        EXPECT_FALSE(w->geometry().intersects(o->geometry()))
                            << name << " over " << captionText(o).toStdString() << " "
                            << o->metaObject()->className();
                    }
            }
        }
        if (lang != "en") QCoreApplication::removeTranslator(qm.get());
    }
}

// A printer's name too long for its field is shortened in the middle; the
// tooltip has it whole.
TEST_F(printform, aLongPrinterNameIsShortenedNotClipped) {
    const QString name = "Laserdrucker im zweiten Stock, Flur links, neben der Kaffeemaschine";
    form.StaticText1->setText(name);
    form.scaled.availableArea = [] { return QRect(0, 0, 2560, 1600); }; // room for 125%
    form.scaled.setZoom(1.25);
    QCoreApplication::processEvents();
    ASSERT_DOUBLE_EQ(form.scaled.zoom(), 1.25);
    EXPECT_TRUE(form.StaticText1->text().contains(QChar(0x2026)));
    EXPECT_LE(form.StaticText1->fontMetrics().horizontalAdvance(form.StaticText1->text()),
              captionRoom(form.StaticText1));
    EXPECT_EQ(form.StaticText1->toolTip(), name);
}

// In each look: text at 4.5:1 against what it lies on, marks and frames at 3:1.
TEST_F(printform, everyTextAndMarkIsReadableInEveryLook) {
    QTest::mouseClick(form.optionscheck, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
    ASSERT_TRUE(form.optionscheck->isChecked());
    for (const TPalette* look : {&lightPalette(), &darkPalette()}) {
        SCOPED_TRACE(look->dark ? "dark" : "light");
        form.setLooks(*look);
        QCoreApplication::processEvents();
        const QColor window = form.palette().color(QPalette::Window);
        auto expectContrast = [](const std::string& what, const QColor& fore, const QColor& back,
                                 double least) {
            EXPECT_GE(contrastRatio(fore, back), least)
                << what << ": " << fore.name().toStdString() << " on " << back.name().toStdString();
        };
        // Texts.
        for (QWidget* w : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QString text = captionText(w);
            if (text.isEmpty() && w != form.msglabel && w != form.gradeBtn) continue;
            const std::string name = text.toStdString();
            const QPalette& pal = w->palette();
            if (qobject_cast<QPushButton*>(w))
                expectContrast(name, pal.color(QPalette::ButtonText), pal.color(QPalette::Button),
                               4.5);
            else
                expectContrast(name, pal.color(QPalette::WindowText), window, 4.5);
            if (!w->toolTip().isEmpty())
                expectContrast(name + " tooltip", pal.color(QPalette::ToolTipText),
                               pal.color(QPalette::ToolTipBase), 4.5);
        }
        // The check box's tick on its box.
        expectContrast("tick", form.optionscheck->palette().color(QPalette::Text),
                       form.optionscheck->palette().color(QPalette::Base), 3);

        // The frames around the printer symbol and the preview, as drawn.
        const QImage shot = form.grab().toImage();
        // The check box's outline, as drawn, out of the window and the box.
        QStyleOptionButton opt;
        opt.initFrom(form.optionscheck);
        const QRect box =
            form.optionscheck->style()
                ->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, form.optionscheck)
                .translated(form.optionscheck->pos());
        const QColor outline = shot.pixelColor(box.left(), box.center().y());
        expectContrast("check box outline", outline, window, 3);
        expectContrast("check box outline", outline,
                       form.optionscheck->palette().color(QPalette::Base), 3);
        for (const QPoint at : {QPoint(15, 500), QPoint(466, 500), QPoint(200, 95), QPoint(15, 40)})
            expectContrast("frame", shot.pixelColor(at), window, 3);

        // The page symbols: their outline or their paper stands out of the
        // button's face.
        const QImage& buttons = form.pageBtn->Canvas().image();
        for (int nr = 0; nr < 2; ++nr) {
            const TRect r = form.pageBtn->GetBtnRect(static_cast<std::uint8_t>(nr));
            const QColor face = buttons.pixelColor(r.Left + 5, r.Top + 25);
            const QColor edge = buttons.pixelColor(r.Left + 25, nr == 0 ? r.Top + 10 : r.Top + 15);
            const QColor paper = buttons.pixelColor(r.Left + 25, r.Top + 25);
            EXPECT_GE(std::max(contrastRatio(edge, face), contrastRatio(paper, face)), 3.0) << nr;
            expectContrast("page symbol's outline on its paper", edge, paper, 3);
        }
        // The knob: its rim or its body stands out of the window, its
        // notches out of its body.
        const QImage knob = form.scaleRotBtn->grab().toImage();
        const QColor rim = knob.pixelColor(0, 50), body = QColor(192, 192, 192);
        EXPECT_GE(std::max(contrastRatio(rim, window), contrastRatio(body, window)), 3.0);
        expectContrast("notch", form.scaleRotBtn->notchColor(), body, 3);

        // The preview stays paper: numbers, options and marks on white.
        const QImage& view = form.viewBitmap->image();
        auto darkest = [&](QRect area) {
            QColor d = Qt::white;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    if (qGray(view.pixel(x, y)) < qGray(d.rgb())) d = view.pixelColor(x, y);
            return d;
        };
        const QColor paperWhite(Qt::white);
        expectContrast("given number", darkest(QRect(145, 258, 20, 20)), paperWhite, 4.5);
        expectContrast("player's number", darkest(QRect(179, 258, 20, 20)), paperWhite, 4.5);
        // The options' colour: the commonest one in cell C3 that is not paper,
        // grid or the black of the box.
        std::map<QRgb, int> inks;
        for (int y = 325; y < 347; ++y)
            for (int x = 214; x < 236; ++x) {
                const QRgb p = view.pixel(x, y) | 0xFF000000u;
                if (p != white && p != black && p != gridBlue) ++inks[p];
            }
        ASSERT_FALSE(inks.empty());
        const auto ink = std::max_element(inks.begin(), inks.end(),
                                          [](auto& a, auto& b) { return a.second < b.second; });
        expectContrast("options", QColor::fromRgb(ink->first), paperWhite, 4.5);
        expectContrast("mark", darkest(QRect(170, 263, 6, 6)), paperWhite, 3);
        expectContrast("selection marks", view.pixelColor(200, 253), paperWhite, 3);
    }
    form.setLooks(lightPalette());
}

// ============================================================ new puzzles

// An n x n puzzle with a given 1 in A1, at once.
TGenerated quickGenerator(int size, int, std::uint64_t, const std::atomic<bool>*,
                          const TGenerateProgress& progress, int) {
    progress(1);
    TGenerated g;
    g.ok = true;
    g.puzzle = test::emptyPuzzle(size);
    test::place(g.puzzle, 1, 1, 1, csGiven);
    return g;
}

// Works until told to stop.
TGenerated endlessGenerator(int, int, std::uint64_t, const std::atomic<bool>* stop,
                            const TGenerateProgress& progress, int) {
    for (int a = 1; !stop->load(); ++a) {
        progress(a);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return {};
}

TEST_F(printform, fillControls) {
    EXPECT_EQ(form.Label8->pos(), QPoint(712, 384));
    EXPECT_EQ(form.fillBtn->geometry(), QRect(712, 400, 81, 33));
    EXPECT_EQ(form.gradeBtn->geometry(), QRect(712, 440, 81, 33));
    EXPECT_EQ(form.fillBtn->text(), "fill");
    EXPECT_EQ(form.gradeBtn->text(), QString::fromStdString(gradeName(form.fillGrade)));
    const int start = form.fillGrade;
    QTest::mouseClick(form.gradeBtn, Qt::LeftButton);
    EXPECT_EQ(form.fillGrade, start % maxGrade + 1);
    EXPECT_EQ(form.gradeBtn->text(), QString::fromStdString(gradeName(form.fillGrade)));
    QTest::mousePress(form.gradeBtn, Qt::RightButton);
    QTest::mouseRelease(form.gradeBtn, Qt::RightButton);
    EXPECT_EQ(form.fillGrade, start);
    QTest::keyClick(&form, Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(form.optionscheck, Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form.fillGrade, (start + maxGrade - 3) % maxGrade + 1);
    QTest::keyClick(&form, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(form.fillGrade, (start + maxGrade - 2) % maxGrade + 1);
}

// The print window does the actions of the key table it has, from any
// row of them, and passes every other key on.
TEST_F(printform, theKeysOfTheTableItHas) {
    form.scaled.availableArea = [] { return QRect(0, 0, 2560, 1600); };
    for (const TKeyRow& row : keyTable()) {
        const Qt::KeyboardModifiers held =
            row.modifiers == anyModifiers ? Qt::AltModifier : row.modifiers;
        SCOPED_TRACE(QKeySequence(row.key | held).toString().toStdString());
        const int grade = form.fillGrade;
        form.scaled.setZoom(1.5);
        switch (row.action) {
        case kaZoomIn:
        case kaZoomOut:
        case kaZoomReset:
            QTest::keyClick(&form, row.key, held);
            EXPECT_DOUBLE_EQ(form.scaled.requestedZoom(),
                             row.action == kaZoomIn    ? nextZoomStep(1.5, 1)
                             : row.action == kaZoomOut ? nextZoomStep(1.5, -1)
                                                       : 1.0);
            break;
        case kaNewPuzzle:
            QTest::keyClick(&form, row.key, held);
            EXPECT_TRUE(form.filling());
            form.stopFilling();
            break;
        case kaNextGrade:
        case kaPreviousGrade:
            QTest::keyClick(&form, row.key, held);
            EXPECT_EQ(form.fillGrade,
                      (grade - 1 + (row.action == kaNextGrade ? 1 : -1) + maxGrade) % maxGrade + 1);
            break;
        case kaEscape:
            QTest::keyClick(&form, row.key, held);
            EXPECT_FALSE(form.isVisible());
            open();
            break;
        default:
            EXPECT_FALSE(form.FormKeyDown(row.key, held));
            EXPECT_DOUBLE_EQ(form.scaled.requestedZoom(), 1.5);
            EXPECT_EQ(form.fillGrade, grade);
            EXPECT_FALSE(form.filling());
            EXPECT_TRUE(form.isVisible());
        }
    }
}

TEST_F(printform, fillPutsNewPuzzlesInTheFreePlaces) {
    std::vector<std::pair<int, int>> asked;
    form.setGenerator([&](int size, int grade, std::uint64_t seed, const std::atomic<bool>* stop,
                          const TGenerateProgress& progress, int threads) {
        asked.emplace_back(size, grade);
        return quickGenerator(size, grade, seed, stop, progress, threads);
    });
    form.fillGrade = 4;
    QTest::mouseClick(form.fillBtn, Qt::LeftButton);
    EXPECT_TRUE(form.filling());
    EXPECT_EQ(message().rfind("making 5 x 5 puzzles of grade 4 (chains)...", 0), 0u);
    background.finish();
    ASSERT_FALSE(form.filling());
    EXPECT_EQ(message(), "5 new puzzle(s) on the page");
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>(5, {5, 4})));
    ASSERT_EQ(form.page.pageCount, 6);
    std::set<std::pair<int, int>> places;
    for (int k = 1; k <= 6; ++k) {
        places.insert({form.page.pagePuzzles[k].x, form.page.pagePuzzles[k].y});
        EXPECT_EQ(form.page.slotOf(k).size, 5);
        expectOnThePage(k);
    }
    EXPECT_EQ(places.size(), 6u); // none on top of another
    EXPECT_EQ(form.page.slotOf(2).cells[1][1].number, numToBit(1));
    EXPECT_EQ(form.page.selPuzzle, 0);
    expectDrawnWhole(6);

    QTest::keyClick(&form, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(message(), "page is full");
    EXPECT_FALSE(form.filling());
}

TEST_F(printform, fillLeavesNoPuzzleOverAnother) {
    // Six 5 x 5 fit at the scale shown; six 8 x 8 only smaller; a 9 x 9 is
    // wider than half the page even at the smallest scale.
    struct TCase {
        int size;
        int count;
        const char* scale;
    };
    for (const TCase c : {TCase{5, 6, "1.0"}, TCase{8, 6, "0.75"}, TCase{9, 2, "0.75"}}) {
        SCOPED_TRACE(c.size);
        form.clearBtnClick();
        form.preparePrintWindow(test::emptyPuzzle(c.size));
        form.setGenerator(quickGenerator);
        form.fillPage();
        background.finish();
        ASSERT_FALSE(form.filling());
        ASSERT_EQ(form.page.pageCount, c.count);
        EXPECT_EQ(form.scaleLabel->text(), c.scale);
        for (int k = 1; k <= c.count; ++k) {
            expectOnThePage(k);
            const TRect a = form.page.calcPuzzleRect(k);
            for (int j = 1; j < k; ++j) {
                const TRect b = form.page.calcPuzzleRect(j);
                EXPECT_TRUE(a.Right <= b.Left || b.Right <= a.Left || a.Bottom <= b.Top ||
                            b.Bottom <= a.Top)
                    << k << " over " << j;
            }
        }
    }
}

TEST_F(printform, escapeStopsAFillThenCloses) {
    // Escape comes while the first puzzle is in the making.
    form.setGenerator([&](int, int, std::uint64_t, const std::atomic<bool>* stop,
                          const TGenerateProgress& progress, int) {
        for (int a = 1; !stop->load(); ++a) {
            progress(a);
            background.deliverPosted();
            if (a != 3) continue;
            EXPECT_EQ(
                message().rfind("making 5 x 5 puzzles of grade 3 (sets)... 1 of 5, attempt ", 0),
                0u);
            QTest::keyClick(&form, Qt::Key_Escape);
        }
        return TGenerated{};
    });
    QTest::keyClick(&form, Qt::Key_N, Qt::ControlModifier);
    background.runFirstWork();
    EXPECT_FALSE(form.filling());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(message(), "filling stopped");
    background.finish(); // what is still on its way changes nothing
    EXPECT_EQ(message(), "filling stopped");
    EXPECT_EQ(form.page.pageCount, 1);
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());

    // Closed or destroyed while filling: the thread ends with it.
    open();
    QTest::keyClick(&form, Qt::Key_N, Qt::ControlModifier);
    form.close();
    EXPECT_FALSE(form.filling());
    // With threads of its own: they end with it.
    auto* other = new Tprintform(nullptr, &printing);
    other->preparePrintWindow(board5());
    other->setGenerator(endlessGenerator);
    other->fillPage();
    delete other;
}

// One worker on each core; the puzzles come to the page in the series'
// order, whichever worker is done first.
TEST_F(printform, fillMakesItsPuzzlesOnEveryCore) {
    EXPECT_EQ(form.fillWorkers, TPuzzleSeries::cores());
    int made = 0;
    form.setGenerator([&](int size, int grade, std::uint64_t seed, const std::atomic<bool>* stop,
                          const TGenerateProgress& progress, int threads) {
        TGenerated g = quickGenerator(size, grade, seed, stop, progress, threads);
        test::place(g.puzzle, 2, 2, ++made, csGiven);
        // While the first puzzle is in the making, the next worker makes
        // the others and sends them first.
        if (made == 1) {
            background.jobs[1].first();
            background.jobs[1].first = [] {};
        }
        return g;
    });
    form.fillWorkers = 3;
    form.fillPage();
    EXPECT_EQ(background.jobs.size(), 3u);
    background.finish();
    EXPECT_FALSE(form.filling());
    EXPECT_EQ(message(), "5 new puzzle(s) on the page");
    ASSERT_EQ(form.page.pageCount, 6);
    for (int k = 2; k <= 6; ++k) EXPECT_EQ(form.page.slotOf(k).cells[2][2].number, numToBit(k - 1));
}

TEST_F(printform, fillWithTheRealGenerator) {
    form.preparePrintWindow(test::emptyPuzzle(4));
    form.fillGrade = 1;
    form.fillPage();
    background.finish();
    ASSERT_FALSE(form.filling());
    EXPECT_EQ(message(), "4 new puzzle(s) on the page");
    EXPECT_EQ(form.page.pageCount, 6);
    EXPECT_EQ(form.page.slotOf(6).size, 4);
}

} // namespace
} // namespace ordano
