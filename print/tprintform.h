// The print window: a preview of the print page in which the puzzles are
// dragged, selected and deleted; the page orientation, the scale knob, the
// options check box, the printer choice and printing.
#pragma once

#include "background.h"
#include "btnarray.h"
#include "canvas.h"
#include "pagerender.h"
#include "palette.h"
#include "printpage.h"
#include "printplatform.h"
#include "puzzleseries.h"
#include "qtbackground.h"
#include "rotationbtn.h"
#include "scaledwindow.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSettings>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace ordano {

// The preview: it shows the view layer; its mouse events go to the window,
// in logical units.
class TPreviewBox : public QWidget, public TZoomable {
  public:
    explicit TPreviewBox(QWidget* parent);

    double zoom() const override { return zoom_; }
    // The window lays the box out; the owner draws the layers again.
    void setZoom(double zoom) override;
    // The page's preview size, logical.
    void setLogicalSize(QSize size);
    QSize logicalSize() const { return logicalSize_; }

    std::function<void(QPainter& painter, const QRect& area)> onPaint;
    std::function<void(Qt::MouseButton button, int x, int y)> onMouseDown;
    std::function<void(int x, int y)> onMouseMove;
    std::function<void(Qt::MouseButton button, int x, int y)> onMouseUp;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    double zoom_ = 1.0;
    QSize logicalSize_;
};

class Tprintform : public QDialog {
  public:
    // A platform given here replaces the desktop's printers and dialogs, a
    // background the threads of the fill (tests).
    explicit Tprintform(QWidget* parent = nullptr, TPrintPlatform* platform = nullptr,
                        TBackground* background = nullptr);
    ~Tprintform() override;

    // Puts a copy of the board on the page and shows the window modally;
    // returns when it closes.
    void showPrintWindow(const TPuzzle& board);
    // Everything of showPrintWindow before the window is shown.
    void preparePrintWindow(const TPuzzle& board);

    // The page lives as long as the window, so it keeps its puzzles
    // from one opening to the next.
    TPrintPage page;

    // Printer pixels per page unit for the paper and orientation now.
    double printFactor() const;
    std::uint16_t printerPageWidth = 0;
    std::uint16_t printerPageHeight = 0;
    bool dragging = false;
    std::int16_t dragX = 0;
    std::int16_t dragY = 0;

    // Preview layers: everything but the selected puzzle, and that with the
    // selected one on top. Created at the first opening.
    std::unique_ptr<TCanvas> pageBitmap;
    std::unique_ptr<TCanvas> viewBitmap;

    // The controls keep the names of the window's form description (hence Label1).
    QLabel* Label1 = nullptr;            // "printer"
    QLabel* Label2 = nullptr;            // "page"
    QLabel* Image1 = nullptr;            // the printer symbol; a click chooses a printer
    QLabel* StaticText1 = nullptr;       // the printer's name
    QLabel* Label5 = nullptr;            // "height"
    QLabel* StaticText3 = nullptr;       // the page height in printer pixels
    QLabel* Label3 = nullptr;            // "width"
    QLabel* StaticText2 = nullptr;       // the page width in printer pixels
    QLabel* Label7 = nullptr;            // "page orientation"
    TBtnArray* pageBtn = nullptr;        // portrait, landscape
    QPushButton* printbtn = nullptr;     // print the page
    QPushButton* SpeedButton1 = nullptr; // close the window
    QCheckBox* optionscheck = nullptr;   // draw the options of the empty cells
    TRotationBtn* scaleRotBtn = nullptr; // the scale knob
    QLabel* Label6 = nullptr;            // "scale"
    QLabel* scaleLabel = nullptr;        // the scale the knob set
    QPushButton* deleteBtn = nullptr;    // take the selected puzzle off the page
    QPushButton* clearBtn = nullptr;     // take every puzzle off the page
    TPreviewBox* PaintBox1 = nullptr;    // the page preview
    QLabel* msglabel = nullptr;          // the message line under the preview
    QLabel* Label4 = nullptr;            // "<ESC> to close"
    QLabel* Label8 = nullptr;            // "new puzzles" (added)
    QPushButton* fillBtn = nullptr;      // fill the free places with new puzzles
    QPushButton* gradeBtn = nullptr;     // their grade; a click the next, a right click the last

    // ---- new puzzles for the free places of the page
    // The grade of the new puzzles, 1..maxGrade; their size is the board's.
    int fillGrade = 3;
    int fillSize = 5;
    // The puzzles made at once: one on each of the machine's cores.
    int fillWorkers = TPuzzleSeries::cores();
    // Makes them; tests give a fast one.
    void setGenerator(TGenerator generator) { generate_ = std::move(generator); }
    // Makes puzzles in the background, one for each free place, and puts
    // each on the page as it comes.
    void fillPage();
    // Stops the making; the puzzles made so far stay.
    void stopFilling();
    bool filling() const { return fillSeries_.running(); }
    void changeFillGrade(int step);

    // The name shown for the current printer.
    QString printerName() const;

    void setPortrait();
    void setLandscape();
    void readPrinterInfo();

    // ---- the page's drawing
    void drawPagePuzzle(TCanvas& canvas, int k, double f);
    void drawPagePuzzle(TPrinterCanvas& canvas, int k, double f);
    void drawSelectionMarks(int k);
    void drawPageBackground();
    void redrawPage();
    void deletePagePuzzle();
    void clearPage();

    // ---- event handlers
    void pageBtnBtnPaint(TBtnArray* sender, std::uint8_t BtnNr, TBtnStatus status);
    void pageBtnBtnChange(TBtnArray* sender, std::uint8_t BtnNr, TBtnStatus status,
                          Qt::MouseButton button);
    void Image1Click();
    void scaleRotBtnChange(TRotationBtn* sender, std::uint8_t position);
    void optionscheckClick();
    void PaintBox1Paint(QPainter& painter, const QRect& area);
    void PaintBox1MouseDown(Qt::MouseButton button, int px, int py);
    void PaintBox1MouseMove(int px, int py);
    void PaintBox1MouseUp(Qt::MouseButton button, int px, int py);
    void deleteBtnClick();
    void clearBtnClick();
    void SpeedButton1Click();
    // True when the key was used.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers = {});
    void printbtnClick();

    // Closing, by any way, ends with the OK result and clears the selection.
    void done(int result) override;

    // ---- looks
    // The window's contents at one zoom, as in the main window.
    TScaledWindow scaled{*this, QSize(803, 825)};
    // Size, place and zoom from the settings; written back at each close.
    void useSettings(QSettings* settings);
    // The main window's colours for the window; the page stays paper.
    void setLooks(const TPalette& palette);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void createControls();
    void setOrientation(bool landscape);
    void showViewBitmap();
    // Says on the message line that puzzle tooLarge does not fit the page;
    // 0 takes back such a message.
    void showFit(int tooLarge);

    // A caption and its font at 100%; a label may reach right to the
    // logical x right, any other caption keeps inside its control.
    struct TCaption {
        QWidget* widget;
        QFont font;
        int right;
    };
    std::vector<TCaption> captions_;
    void addCaption(QWidget* w, int right = 0);
    // Makes every caption fit its room at the zoom of now: a smaller font,
    // and where the smallest is still too wide (a printer's long name),
    // the text shortened in the middle.
    void fitCaptions();

    QString fitMessage_;
    // The colours of the captions in textColours_, in the look of now.
    void applyTextColours();
    QSettings* settings_ = nullptr;
    const TPalette* palette_ = &lightPalette();
    // Texts and the colour they have in the light look.
    std::vector<std::pair<QWidget*, QColor>> textColours_;
    // The layers at the preview's zoom and the screen's pixels.
    void scaleLayers();

    // The places of the fill: the scale goes down until six fit side by
    // side; the grid of places is set. The places on the page.
    int fitFillGrid();
    // The puzzles already on the page take the first places of the grid.
    void moveToFirstPlaces();
    // Moves puzzle k to the place of the grid where it covers the least of
    // the others.
    void moveToFreestPlace(int k);
    // Puzzle k to place place of the fill's grid (reading order).
    void moveToPlace(int k, int place);
    void fillArrived(const TGenerated& g);
    void fillEnded(int made, const std::string& why);

    std::unique_ptr<TQtPrintPlatform> desktop_;
    TPrintPlatform* platform_ = nullptr;
    TGenerator generate_ = generatePuzzle;
    // The grid of places the running fill spreads its puzzles over.
    int fillColumns_ = 2;
    int fillRows_ = 3;
    QString fillMessage_;
    // The threads of the fill, unless the window was given some; they go
    // after the series, which stops first.
    std::unique_ptr<TQtBackground> ownBackground_;
    TPuzzleSeries fillSeries_;
};

// The colour, deepened or lightened as little as it takes to have the contrast
// least on background; its hue stays.
QColor readableOn(const QColor& colour, const QColor& background, double least);
// The width a caption's text has in its control as it is laid out: a
// button's or check box's contents, a label's contents rectangle.
int captionRoom(const QWidget* w);
// The caption of a label, button or check box.
QString captionText(const QWidget* w);

// The scale as the label shows it: one or two decimals, the user's separator.
QString formatScale(double scale);
// The message line's text when the knob asked for a scale at which the
// puzzles find no places of their own, and the scale kept instead.
QString scaleRefusedMessage(double wanted, double kept);
// The message line's text when a puzzle of size n is larger than the page.
QString doesNotFitMessage(int n);

} // namespace ordano
