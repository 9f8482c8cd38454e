// The main window: the board, the control panel and the message line. The
// logic lives in TGameFlow; this class draws what it is told and turns Qt's
// events into the flow's handlers.
#pragma once

#include "btnarray.h"
#include "canvas.h"
#include "direction.h"
#include "gameflow.h"
#include "palette.h"
#include "qtbackground.h"
#include "qtplatform.h"
#include "scaledwindow.h"

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QSettings>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace ordano {

class TFormExtras;
class TPictureWindow;

// The board: its backing image is the canvas every drawing operation paints on.
// It draws and hit-tests in logical units; on the screen it is zoom times larger.
class TBoardBox : public QWidget, public TZoomable {
  public:
    explicit TBoardBox(QWidget* parent);

    TCanvas& Canvas() { return canvas_; }
    // The board's side in logical units; the canvas is cleared.
    void resizeBoard(int extent);
    double zoom() const override { return zoom_; }
    // Clears the canvas: the owner draws the board again.
    void setZoom(double zoom) override;
    // Shows a changed logical rectangle of the canvas.
    void updateLogical(const QRect& logical);

    std::function<void(int x, int y)> onMouseMove;
    std::function<void(Qt::MouseButton button)> onMouseDown;
    // The canvas was cleared for a screen of another pixel ratio.
    std::function<void()> onScaleChanged;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

  private:
    TCanvas canvas_;
    int extent_ = 0;
    double zoom_ = 1.0;
};

class TForm1 : public QWidget, public TGameScreen {
  public:
    // args: the command-line arguments after the program's name. A platform
    // given here replaces the desktop's dialogs and browser (tests).
    explicit TForm1(const QStringList& args = {}, TPlatform* platform = nullptr,
                    QWidget* parent = nullptr);

    ~TForm1() override;

    TQtPlatform desktop{this};
    TQtBackground background;
    TGameFlow flow;

    // The controls keep the names of the window's form description (hence Label1).
    QLabel* Image1 = nullptr;          // the maker's logo; a click opens the web site
    QLabel* Label2 = nullptr;          // "software V2.0"
    TBtnArray* menuBtn = nullptr;      // load, save, help, print
    TBoardBox* gamebox = nullptr;      // the board
    QLabel* Label1 = nullptr;          // "size"
    TBtnArray* sizeBtn = nullptr;      // 4 x 4 to 9 x 9
    QLabel* Label5 = nullptr;          // "mode"
    TBtnArray* modeBtn = nullptr;      // new, play, comp
    TBtnArray* goSolveBtn = nullptr;   // GO: the computer's next solution
    TBtnArray* optionBtn = nullptr;    // show options, recalc. options, hint
    QLabel* Label4 = nullptr;          // "backtracking"
    TBtnArray* backtrackBtn = nullptr; // save and reload a snapshot
    TBtnArray* clearBtn = nullptr;     // clear, by mode
    TBtnArray* historyBtn = nullptr;   // undo, redo (added: no name in the form description)
    TBtnArray* checkBtn = nullptr;     // where did I go wrong
    TBtnArray* newPuzzleBtn = nullptr; // make a new puzzle, its grade (added)
    QLabel* msglabel = nullptr;        // the message line under the board
    QImage lampimage1;                 // the lamps on the hint button,
    QImage lampimage2;                 // the second one mirrored

    // Clock, statistics, copy, focus: beyond the form.
    TFormExtras* extras = nullptr;
    // The picture a puzzle was read from, beside the window until another opens.
    QPointer<TPictureWindow> pictureWindow;

    // The print window plugs in here.
    std::function<void()> onShowPrintWindow;

    // ---- looks: zoom, theme and the highlighted number
    // The window's contents at one zoom; its controls are laid out there.
    TScaledWindow scaled{*this, QSize(884, 753)};
    TTheme theme() const { return theme_; }
    void setTheme(TTheme theme);
    const TPalette& palette() const { return *palette_; }
    // Size, place, zoom and theme from the settings (else fitted to the
    // screen); they are written back there when they change and at close.
    void useSettings(QSettings* settings);
    // An action of the looks (zoom, theme, highlight; key: the key pressed,
    // for the number); true when it was one.
    bool lookKey(TKeyAction action, int key);

    TBtnArray* panel(TPanel p) const;

    // ---- TGameScreen
    // Draws what differs from the board shown, or all after a zoom, a theme
    // or a new screen.
    void showBoard(const TBoardView& view) override;
    void boardResized() override;
    void showMessage(const TMessage& message) override;
    bool decodePicture(const std::string& bytes, std::vector<unsigned char>& gray, int& width,
                       int& height) override;
    // Ctrl+V: a picture, or a game id or grid picture as text (tform1_paste.cpp).
    void pasteFromClipboard();
    void setCaption(const TMessage& caption) override;
    void pressButton(TPanel panel, int nr) override;
    void releaseButton(TPanel panel, int nr) override;
    void setPanelEnabled(TPanel panel, bool enabled) override;
    void processPendingEvents() override;
    void showPrintWindow() override;
    void repaintPanel(TPanel panel) override;
    void showPictureRead(const TPictureShown* shown) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A picture, a puzzle file or puzzle text dropped on the window.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Closing over unsaved changes asks first.
    void closeEvent(QCloseEvent* event) override;

  private:
    void createControls();
    void setUpButtons();
    void boardChanged(const TRect& r);
    // A one-pixel frame of r on the board.
    void frameBox(const TRect& r, const QColor& colour);

    void clearBoard();
    void drawCellFrame(int col, int row);
    // A cell whole: its frame, number or options, a hint's colours, the
    // cursor and a frame inside; a mark place with its sign and frames.
    void paintCell(const TCellView& e, int col, int row);
    void paintSign(const TSignView& s, int col, int row, TDirection axis);
    // Where the options check fails, drawn in colour (red, or the plain
    // board's colours to take it away).
    void paintCheckFault(const TBoardView& v, bool shown);

    // The outlines around the board, for the board's size.
    TCanvas boardFrame_;
    // What the board shows now; none after the canvas was cleared.
    std::optional<TBoardView> shown_;

    // The looks.
    TTheme theme_ = thLight;
    const TPalette* palette_ = &lightPalette();
    QSettings* settings_ = nullptr;
    // Labels and the colour they have in the light look.
    std::vector<std::pair<QLabel*, QColor>> labelColours_;
    QColor colour(const QColor& light) const { return (*palette_)(light); }
    // The background of a cell's number box: tinted beside a broken mark
    // and where the highlighted number is.
    QColor cellBackground(const TCellView& e) const;
    void applyPalette();
    // Everything on the board drawn again, after the canvas was cleared by a
    // zoom or the colours changed.
    void redrawBoard();
    void saveLooks();
    // "zoom 95%" on the message line, kept to follow later zooms.
    void showZoom();
    TMessage zoomMessage_;
    // The logo picture in the light look.
    QImage logo_;
    // The picture pasted or dropped last, in colour for the picture window.
    QImage pasted_;
    // The place under the pointer, else the cursor's, shown in the picture window.
    void pointPicture();
};

} // namespace ordano
