/*
 * Adds a statistics button, a clock, a focus ring and the copying of the puzzle to the main
 * window. A timer, window events and messages all lead to refresh, which decides whether playing
 * time runs and then updates the clock. When the flow reports a solved puzzle, record dates it,
 * appends it to the store and updates a visible statistics window. The constructor works on the
 * form's controls, so these must exist before it runs.
 */
#include "formextras.h"

#include "accessible.h"
#include "look.h"
#include "textformat.h"
#include "tform1.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QMimeData>
#include <QPainter>
#include <QSettings>
#include <QStandardPaths>

namespace ordano {

using namespace colours;

namespace {

const char* const clockSetting = "clock/shown";

QSettings userSettings() {
    return QSettings(QSettings::UserScope, "ordano", "ordano");
}

// writableLocation only names the directory; it need not exist yet.
std::filesystem::path statisticsFile() {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return std::filesystem::path(dir.toStdString()) / "statistics.jsonl";
}

// The givens and marks: what makes the puzzle this puzzle.
TPuzzle givensOnly(const TPuzzle& p) {
    // Works on a copy: the game keeps its numbers.
    TPuzzle g = p;
    g.clearNumbers({csPlayer, csComputer});
    return g;
}

} // namespace

// ============================================================ focus ring

TFocusRing::TFocusRing(QWidget* parent) : QWidget(parent) {
    // The ring overlaps the control it surrounds: clicks must pass through it, and it must not
    // take the focus it is there to show.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

// Nothing is ringed for null, for the window itself or for a widget of another window. The filter
// leaves the old target first, so just one widget is watched.
void TFocusRing::follow(QWidget* target) {
    if (target_) target_->removeEventFilter(this);
    target_ = target && target->window() == window() && target != window() ? target : nullptr;
    // A zoom or a resize moves the target: the ring goes along.
    if (target_) target_->installEventFilter(this);
    place();
}

void TFocusRing::place() {
    if (!target_ || !target_->isVisible()) {
        hide();
        return;
    }
    // Three pixels wider on each side, in window coordinates: a 92 by 30 button at (688, 680) gets
    // a 98 by 36 ring at (685, 677). This holds only while the ring is a direct child of the
    // window.
    setGeometry(
        QRect(target_->mapTo(window(), QPoint(0, 0)), target_->size()).adjusted(-3, -3, 3, 3));
    // Below its target, so the ring does not paint over the control.
    stackUnder(target_);
    show();
}

bool TFocusRing::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    if (watched == target_ &&
        (t == QEvent::Move || t == QEvent::Resize || t == QEvent::Show || t == QEvent::Hide))
        place();
    return QWidget::eventFilter(watched, event);
}

void TFocusRing::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const auto* form = dynamic_cast<const TForm1*>(window());
    const QColor c = form ? form->palette()(focusFrame) : focusFrame;
    p.setPen(QPen(c, 1, Qt::DotLine));
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height; without the
    // -1 its right and bottom sides would be cut off.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ============================================================ extras

TFormExtras::TFormExtras(TForm1& form) : QObject(&form), store(statisticsFile()), form_(form) {
    // The lambda keeps this, so the extras must live as long as the play record can call it.
    form.flow.playRecord().onSolved = [this](const TSolvedRecord& r) { record(r); };

    // Below mistakes?, in the free corner above the message line.
    statisticsBtn = new TBtnArray(&form);
    statisticsBtn->move(688, 680);
    statisticsBtn->SetBtnShape(bsFlat);
    statisticsBtn->SetBtnEdge(1);
    statisticsBtn->SetRows(1);
    statisticsBtn->SetColumns(1);
    statisticsBtn->SetBtnWidth(92);
    statisticsBtn->SetBtnHeight(30);
    statisticsBtn->SetBtnSpacing(0);
    statisticsBtn->SetBorder(0);
    statisticsBtn->setAccessibleName(QCoreApplication::translate("extras", "statistics"));
    statisticsBtn->SetBtnKind(0, bkPush);
    statisticsBtn->setToolTip(
        QCoreApplication::translate("extras", "statistics of the puzzles solved (Ctrl+T)"));
    // Set before PaintAllBtns below, which needs it to draw the caption. The highlighted caption
    // is larger, so it is measured and centred at each painting: 70 wide in a button of 92 starts
    // at 11.
    statisticsBtn->onBtnPaint = [](TBtnArray* a, std::uint8_t nr, TBtnStatus s) {
        TCanvas& cv = a->Canvas();
        cv.font = cellHeightFont(s == stHI ? 20 : 18, s == stHI);
        // Through the window's palette: the dark look has its own.
        const auto* f = dynamic_cast<const TForm1*>(a->window());
        cv.fontColor = f ? f->palette()(statisticsCaption) : statisticsCaption;
        const QString text = QCoreApplication::translate("extras", "statistics");
        const TRect r = a->GetBtnRect(nr);
        cv.textOut(r.Left + (a->BtnWidth() - cv.textWidth(text)) / 2,
                   r.Top + (a->BtnHeight() - cv.textHeight(text)) / 2, text);
        setBtnCaptions(a, {text});
    };
    // Acts when the button goes down, not on release.
    statisticsBtn->onBtnChange = [this](TBtnArray*, std::uint8_t, TBtnStatus s, Qt::MouseButton) {
        if (s == stDown) showStatistics();
    };
    statisticsBtn->PaintAllBtns();

    clockLabel = new QLabel(&form);
    clockLabel->setGeometry(790, 684, 90, 22);
    clockLabel->setFont(cellHeightFont(20));
    clockLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    clockLabel->setAccessibleName(QCoreApplication::translate("extras", "time on this puzzle"));
    clockLabel->hide();
    // In the window's zoom, as the controls of the form.
    form.scaled.layout.place(statisticsBtn, QPoint(688, 680));
    // These places repeat the ones set directly above; a change has to be made in both.
    form.scaled.layout.place(clockLabel, QRect(790, 684, 90, 22));
    form.scaled.layout.setFont(clockLabel, cellHeightFont(20));

    // Tab goes through the controls in the order they are read, top down;
    // a click leaves the focus where it was, so the keys still reach the board.
    QWidget* order[] = {form.menuBtn,    form.gamebox,    form.sizeBtn,      form.modeBtn,
                        form.goSolveBtn, form.optionBtn,  form.backtrackBtn, form.newPuzzleBtn,
                        form.clearBtn,   form.historyBtn, form.checkBtn,     statisticsBtn};
    for (QWidget* w : order) w->setFocusPolicy(Qt::TabFocus);
    // Each call links one pair, so the pairs together form the whole chain.
    for (std::size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
    form.gamebox->setAccessibleName(QCoreApplication::translate("extras", "board"));
    focusRing = new TFocusRing(&form);
    // The signal covers the whole application; follow sorts out widgets of other windows.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { focusRing->follow(now); });

    tick.setInterval(1000);
    connect(&tick, &QTimer::timeout, this, [this] { refresh(); });
    tick.start();

    form.installEventFilter(this);

    // Kept until showStatistics can show it.
    storeMessage = store.load();
    // Comes last because it already uses the label and refreshes the clock. The clock is hidden
    // until the user has chosen otherwise.
    setClockShown(userSettings().value(clockSetting, false).toBool());
}

bool TFormExtras::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &form_) {
        // These events can change whether playing time counts. Acting at once keeps time from
        // running on until the next tick.
        switch (event->type()) {
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::WindowStateChange:
        case QEvent::Show:
        case QEvent::Hide: refresh(); break;
        // The theme changed: the clock's colour and the statistics window follow.
        case QEvent::PaletteChange:
            showClock();
            if (statisticsWindow) statisticsWindow->setLook(form_.palette());
            break;
        default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}

// ============================================================ clock

void TFormExtras::setClockShown(bool shown) {
    // Set before refresh, since showClock does nothing while it is false. Time is still counted
    // with the clock hidden.
    clockShown_ = shown;
    clockLabel->setVisible(shown);
    userSettings().setValue(clockSetting, shown);
    refresh();
}

void TFormExtras::messageShown() {
    refresh();
}

// Time counts only in play mode with the window active, visible and not minimized. run gets the
// answer every second, not just when it changes.
void TFormExtras::refresh() {
    const bool playing = form_.flow.gameMode() == gmPlay && form_.isActiveWindow() &&
                         form_.isVisible() && !form_.isMinimized();
    form_.flow.playRecord().run(playing);
    showClock();
}

void TFormExtras::showClock() {
    if (!clockShown_) return;
    const TPlayRecord& play = form_.flow.playRecord();
    const QString text = QString::fromStdString(clockText(play.elapsed()));
    if (clockLabel->text() != text) clockLabel->setText(text);
    // Set even when the text is the same, as the state or the theme may have changed. Finished is
    // tested first and so wins over running.
    form_.palette().setTextColour(clockLabel, play.clock().finished()  ? clockSolved
                                              : play.clock().running() ? black
                                                                       : darkGray);
}

// Takes a copy, so the date can be filled in here, in UTC.
void TFormExtras::record(TSolvedRecord r) {
    r.date = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
    const std::string error = store.append(r);
    // An empty error means the record was stored. Otherwise the error is added after the message
    // already shown, which stays readable.
    if (!error.empty())
        form_.msglabel->setText(form_.msglabel->text() + " \u2014 " + error.c_str());
    // A hidden window needs nothing now: showStatistics hands it the records when it opens.
    if (statisticsWindow && statisticsWindow->isVisible())
        statisticsWindow->showRecords(store.records(), QString::fromStdString(error));
}

void TFormExtras::showStatistics() {
    // Made on first use and kept; look and records are renewed at each opening.
    if (!statisticsWindow) statisticsWindow = new TStatisticsWindow(&form_);
    statisticsWindow->setLook(form_.palette());
    statisticsWindow->showRecords(store.records(), QString::fromStdString(storeMessage));
    statisticsWindow->show();
    statisticsWindow->raise();
    statisticsWindow->activateWindow();
}

// ============================================================ copy

QString TFormExtras::puzzleText() const {
    const TGameFlow& f = form_.flow;
    // The first line is the puzzle without any solving, the one copyPuzzle quotes in its message.
    // In play a second line adds the player's numbers, but not the computer's.
    QString text = QString::fromStdString(formatGameId(givensOnly(f.puzzle()))) + "\n";
    if (f.gameMode() == gmPlay) {
        TPuzzle board = f.puzzle();
        board.clearNumbers({csComputer});
        text += QString::fromStdString(formatGameId(board)) + "\n";
    }
    return text;
}

void TFormExtras::copyPuzzle() {
    auto* data = new QMimeData;
    data->setText(puzzleText());
    // The board with its row letters, column numbers and whole outline
    // (two pixels round the board), in the window's zoom, without the cursor.
    TForm1& form = form_;
    const QPoint board = form.scaled.layout.logicalRect(form.gamebox).topLeft();
    const QSize extent = form.gamebox->Canvas().size();
    // 20 more on the left and 24 above, for letters and numbers, which leaves 4 on the right and
    // below: a 355 by 355 board at (166, 64) gives 379 by 383 from (146, 40).
    const QRect logical(board.x() - 20, board.y() - 24, extent.width() + 24, extent.height() + 28);
    // grab wants window pixels, so the unzoomed rectangle is zoomed first and then shifted by the
    // layout's offset.
    const QRect shown =
        zoomedRect(logical, form.scaled.zoom()).translated(form.scaled.layout.offset());
    const bool ring = focusRing->isVisible();
    TBoardView plain = form.flow.boardView();
    // Cleared in a copy of the view; the flow's own cursor is untouched, and the real view is
    // shown again after the grab.
    for (TCellView& cell : plain.cells) cell.cursor = false;
    form.showBoard(plain);
    focusRing->hide();
    data->setImageData(form.grab(shown).toImage());
    form.showBoard(form.flow.boardView());
    focusRing->setVisible(ring);
    // The clipboard takes ownership of data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
    form_.msglabel->setText(
        QCoreApplication::translate("extras", "copied: %1").arg(puzzleText().section('\n', 0, 0)));
}

} // namespace ordano
