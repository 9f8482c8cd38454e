#include "formextras.h"

#include "accessible.h"
#include "look.h"
#include "textformat.h"
#include "tform1.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QSettings>
#include <QStandardPaths>

#include <memory>

namespace ordano {

using namespace colours;

namespace {

const char* const clockSetting = "clock/shown";

QSettings userSettings() {
    return QSettings(QSettings::UserScope, "ordano", "ordano");
}

std::filesystem::path statisticsFile() {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return std::filesystem::path(dir.toStdString()) / "statistics.jsonl";
}

// The givens and marks: what makes the puzzle this puzzle.
TPuzzle givensOnly(const TPuzzle& p) {
    TPuzzle g = p;
    g.clearNumbers({csPlayer, csComputer});
    return g;
}

bool solved(const TPuzzle& p) {
    for (const TCellPos c : p.cells())
        if (p.cell(c).isEmpty()) return false;
    return !p.firstBreach();
}

} // namespace

// ============================================================ focus ring

TFocusRing::TFocusRing(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void TFocusRing::follow(QWidget* target) {
    if (!target || target->window() != window() || target == window()) {
        hide();
        return;
    }
    setGeometry(
        QRect(target->mapTo(window(), QPoint(0, 0)), target->size()).adjusted(-3, -3, 3, 3));
    stackUnder(target);
    show();
}

void TFocusRing::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(QColor(0x00, 0x50, 0xC0), 1, Qt::DotLine));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ============================================================ extras

TFormExtras::TFormExtras(TForm1& form) : QObject(&form), store(statisticsFile()), form_(form) {
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    now = [timer] { return timer->elapsed(); };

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
    statisticsBtn->SetBtnKind(0, bkPush);
    statisticsBtn->setToolTip(
        QCoreApplication::translate("extras", "statistics of the puzzles solved (Ctrl+T)"));
    statisticsBtn->onBtnPaint = [](TBtnArray* a, std::uint8_t nr, TBtnStatus s) {
        TCanvas& cv = a->Canvas();
        cv.font = cellHeightFont(s == stHI ? 20 : 18, s == stHI);
        cv.fontColor = purple;
        const QString text = QCoreApplication::translate("extras", "statistics");
        const TRect r = a->GetBtnRect(nr);
        cv.textOut(r.Left + (a->BtnWidth() - cv.textWidth(text)) / 2,
                   r.Top + (a->BtnHeight() - cv.textHeight(text)) / 2, text);
        setBtnCaptions(a, {text});
    };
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

    // Tab goes through the controls in the order they are read, top down;
    // a click leaves the focus where it was, so the keys still reach the board.
    QWidget* order[] = {form.menuBtn,    form.gamebox,    form.sizeBtn,      form.modeBtn,
                        form.goSolveBtn, form.optionBtn,  form.backtrackBtn, form.newPuzzleBtn,
                        form.clearBtn,   form.historyBtn, form.checkBtn,     statisticsBtn};
    for (QWidget* w : order) w->setFocusPolicy(Qt::TabFocus);
    for (std::size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
    form.gamebox->setAccessibleName(QCoreApplication::translate("extras", "board"));
    focusRing = new TFocusRing(&form);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { focusRing->follow(now); });

    tick.setInterval(1000);
    connect(&tick, &QTimer::timeout, this, [this] { refresh(); });
    tick.start();

    form.installEventFilter(this);

    storeMessage = store.load();
    setClockShown(userSettings().value(clockSetting, false).toBool());
}

bool TFormExtras::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &form_) {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (keyPressed(static_cast<QKeyEvent*>(event))) return true;
            break;
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::WindowStateChange:
        case QEvent::Show:
        case QEvent::Hide: refresh(); break;
        default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool TFormExtras::keyPressed(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (mods == Qt::NoModifier && event->key() == Qt::Key_F8) {
        setClockShown(!clockShown_);
        return true;
    }
    if (mods != Qt::ControlModifier) return false;
    switch (event->key()) {
    case Qt::Key_C: copyPuzzle(); return true;
    case Qt::Key_S: form_.flow.menuBtnBtnChange(miSave, true); return true;
    case Qt::Key_O: form_.flow.menuBtnBtnChange(miLoad, true); return true;
    case Qt::Key_T: showStatistics(); return true;
    default: return false;
    }
}

// ============================================================ clock

void TFormExtras::setClockShown(bool shown) {
    clockShown_ = shown;
    clockLabel->setVisible(shown);
    userSettings().setValue(clockSetting, shown);
    refresh();
}

void TFormExtras::messageShown() {
    refresh();
}

void TFormExtras::refresh() {
    const TGameFlow& f = form_.flow;
    const std::int64_t t = now();
    const std::string key = formatGameId(givensOnly(f.puzzle()));
    if (key != puzzleKey_) {
        puzzleKey_ = key;
        clock.reset();
        recorded_ = false;
        undosAtStart_ = f.undoCount();
        comparesAtStart_ = f.compareCount();
    }
    const bool isSolved = f.gameMode() == gmPlay && solved(f.puzzle());
    if (isSolved && !clock.finished()) {
        clock.finish(t);
        if (!recorded_) record();
    } else if (!isSolved && clock.finished() && f.gameMode() == gmPlay) {
        clock.reopen();
    }
    const bool playing = f.gameMode() == gmPlay && form_.isActiveWindow() && form_.isVisible() &&
                         !form_.isMinimized();
    clock.run(playing, t);
    showClock();
}

void TFormExtras::showClock() {
    if (!clockShown_) return;
    const QString text = QString::fromStdString(clockText(static_cast<long>(clock.elapsed(now()))));
    if (clockLabel->text() != text) clockLabel->setText(text);
    QPalette pal = clockLabel->palette();
    pal.setColor(QPalette::WindowText, clock.finished() ? green : clock.running() ? black : gray);
    clockLabel->setPalette(pal);
}

void TFormExtras::record() {
    recorded_ = true;
    const TGameFlow& f = form_.flow;
    TSolvedRecord r;
    r.date = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
    r.size = f.puzzle().gridSize;
    r.grade =
        f.diagnosis().verdict == vdOneSolution && !f.diagnosis().stopped ? f.diagnosis().grade : 0;
    r.milliseconds = static_cast<long>(clock.elapsed(now()));
    r.hints = f.hintCount();
    r.undos = f.undoCount() - undosAtStart_;
    r.compares = f.compareCount() - comparesAtStart_;
    const std::string error = store.append(r);
    if (!error.empty())
        form_.msglabel->setText(form_.msglabel->text() + " \u2014 " + error.c_str());
    if (statisticsWindow && statisticsWindow->isVisible())
        statisticsWindow->showRecords(store.records(), QString::fromStdString(error));
}

void TFormExtras::showStatistics() {
    if (!statisticsWindow) statisticsWindow = new TStatisticsWindow(&form_);
    statisticsWindow->showRecords(store.records(), QString::fromStdString(storeMessage));
    statisticsWindow->show();
    statisticsWindow->raise();
    statisticsWindow->activateWindow();
}

// ============================================================ copy

QString TFormExtras::puzzleText() const {
    const TGameFlow& f = form_.flow;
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
    // The board with its row letters and column numbers.
    const QRect board = form_.gamebox->geometry().adjusted(-20, -24, 4, 4);
    data->setImageData(form_.grab(board).toImage());
    QGuiApplication::clipboard()->setMimeData(data);
    form_.msglabel->setText(
        QCoreApplication::translate("extras", "copied: %1").arg(puzzleText().section('\n', 0, 0)));
}

} // namespace ordano
