/*
 * Turns a list of solved puzzles into a table, a line of text and a bar chart. showRecords groups
 * the records and fills one table row per group, so a row number is also an index into groups_. A
 * change of the selected row runs rowChosen, which hands that group's times to the chart, and the
 * chart asks Qt for a repaint. barRect and paintEvent both derive their geometry from plotArea,
 * which keeps bars, axes and labels aligned at any window size.
 */
#include "statswindow.h"

#include "ladder.h"
#include "translate.h"

#include <QCoreApplication>
#include <QDate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace ordano {

namespace {

QString clock(long ms) {
    return QString::fromStdString(clockText(ms));
}

} // namespace

TTimesChart::TTimesChart(QWidget* parent) : QWidget(parent) {
    setMinimumHeight(160);
    // Qt fills the background with the palette's Base colour before paintEvent runs, which
    // therefore draws only text, bars and axes.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void TTimesChart::setTimes(std::vector<long> ms) {
    times_ = std::move(ms);
    update();
}

// Only the address is kept, so the palette must outlive the chart or be replaced by another call
// first.
void TTimesChart::setLook(const TPalette& look) {
    look_ = &look;
    update();
}

QRect TTimesChart::plotArea() const {
    // Room for the time labels left, the title above, the numbers below.
    const QFontMetrics fm(font());
    const int left = fm.horizontalAdvance("00:00:00") + 12;
    // The second point is the last pixel inside the area. With a font height of 16 and a widget
    // height of 160, the plot runs from y 26 to y 134 and is 109 high.
    return QRect(QPoint(left, fm.height() + 10), QPoint(width() - 12, height() - fm.height() - 10));
}

QRectF TTimesChart::barRect(int i) const {
    const QRect area = plotArea();
    const int n = static_cast<int>(times_.size());
    // An index out of range gives an empty rectangle. This also covers an empty list, for which
    // the maximum and the division by n below would be invalid.
    if (i < 0 || i >= n) return {};
    const long top = *std::max_element(times_.begin(), times_.end());
    const double pitch = double(area.width()) / n;
    // A bar takes 70% of its pitch, at most a tenth of the plot and at least one pixel. In a plot
    // 400 wide, 4 times have a pitch of 100 and bars of 40, not 70; 50 times have a pitch of 8 and
    // bars of 5.6.
    const double width = std::max(1.0, std::min(pitch * 0.7, area.width() / 10.0));
    const long t = times_[static_cast<std::size_t>(i)];
    // Two pixels at least, so that a very short time still shows; when all times are zero there is
    // nothing to scale by.
    const double h = top > 0 ? std::max(2.0, double(area.height()) * t / top) : 2.0;
    return QRectF(area.left() + (i + 0.5) * pitch - width / 2, area.bottom() + 1 - h, width, h);
}

void TTimesChart::paintEvent(QPaintEvent*) {
    using namespace colours;
    QPainter p(this);
    const QColor text = (*look_)(black);
    p.setPen(text);
    // Must return here: the code below reads the largest and smallest time and divides by their
    // count.
    if (times_.empty()) {
        p.drawText(rect(), Qt::AlignCenter,
                   QCoreApplication::translate("statistics", "no puzzle solved yet"));
        return;
    }
    const long top = *std::max_element(times_.begin(), times_.end());
    const long best = *std::min_element(times_.begin(), times_.end());
    const QFontMetrics fm(font());
    p.drawText(QRect(8, 4, width() - 16, fm.height()), Qt::AlignLeft,
               QCoreApplication::translate("statistics", "the last %1 time(s), longest %2")
                   .arg(times_.size())
                   .arg(clock(top)));
    const QRect area = plotArea();
    const int n = static_cast<int>(times_.size());
    for (int i = 0; i < n; ++i)
        p.fillRect(barRect(i),
                   (*look_)(times_[static_cast<std::size_t>(i)] == best ? green : blue));
    // The axes: time up from zero, the puzzles left to right.
    p.setPen(QPen(text, 1));
    p.drawLine(area.left() - 1, area.top(), area.left() - 1, area.bottom() + 1);
    p.drawLine(area.left() - 1, area.bottom() + 1, area.right(), area.bottom() + 1);
    // The label boxes below come out exactly as wide as "00:00:00", the text plotArea reserved the
    // left margin for.
    const int labelWidth = area.left() - 8;
    p.drawText(QRect(2, area.bottom() - fm.height() / 2, labelWidth - 4, fm.height()),
               Qt::AlignRight | Qt::AlignVCenter, "0:00");
    p.drawText(QRect(2, area.top() - fm.height() / 2, labelWidth - 4, fm.height()),
               Qt::AlignRight | Qt::AlignVCenter, clock(top));
    p.drawLine(area.left() - 4, area.top(), area.left() - 1, area.top());
    // Each puzzle's number under its bar, as many as have room.
    const double pitch = double(area.width()) / n;
    // With labels 24 wide and a pitch of 8, every third bar is numbered: 1, 4, 7 and so on.
    const int every = std::max(1, int(std::ceil(fm.horizontalAdvance("000") / pitch)));
    for (int i = 0; i < n; i += every) {
        const int x = static_cast<int>(area.left() + (i + 0.5) * pitch);
        p.drawLine(x, area.bottom() + 1, x, area.bottom() + 4);
        p.drawText(QRect(x - 20, area.bottom() + 5, 40, fm.height()), Qt::AlignHCenter,
                   QString::number(i + 1));
    }
}

TStatisticsWindow::TStatisticsWindow(QWidget* parent) : QWidget(parent) {
    // Makes this a window of its own although it has a parent, which still owns it.
    setWindowFlag(Qt::Window);
    setWindowTitle(QCoreApplication::translate("statistics", "Ordano statistics"));
    table = new QTableWidget(0, 5, this);
    table->setHorizontalHeaderLabels({QCoreApplication::translate("statistics", "size"),
                                      QCoreApplication::translate("statistics", "grade"),
                                      QCoreApplication::translate("statistics", "solved"),
                                      QCoreApplication::translate("statistics", "best time"),
                                      QCoreApplication::translate("statistics", "median time")});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    chart = new TTimesChart(this);
    note = new QLabel(this);
    note->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table, 3);
    layout->addWidget(chart, 2);
    layout->addWidget(note);
    connect(table, &QTableWidget::itemSelectionChanged, this, [this] { rowChosen(); });
    resize(520, 460);
}

void TStatisticsWindow::setLook(const TPalette& look) {
    look.applyTo(this);
    chart->setLook(look);
}

void TStatisticsWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TStatisticsWindow::showRecords(const std::vector<TSolvedRecord>& records,
                                    const QString& message) {
    // Replaced before the table changes, since a selection signal may run rowChosen, which reads
    // groups_.
    groups_ = summarizeStatistics(records, 50);
    table->clearContents();
    table->setRowCount(static_cast<int>(groups_.size()));
    for (int i = 0; i < static_cast<int>(groups_.size()); ++i) {
        const TStatisticsGroup& g = groups_[static_cast<std::size_t>(i)];
        const QString grade =
            g.grade > 0 ? QString("%1 (%2)").arg(g.grade).arg(translated(gradeMessage(g.grade)))
                        : QCoreApplication::translate("statistics", "beyond the hints");
        // One arg fills both places: size 6 gives "6 x 6".
        const QStringList cells = {QString("%1 x %1").arg(g.size), grade, QString::number(g.solved),
                                   clock(g.best), clock(g.median)};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(Qt::AlignCenter);
            // The table takes ownership of the item.
            table->setItem(i, c, item);
        }
    }
    QString said = message;
    // A message given by the caller replaces the count and the run of days; they are not shown
    // together.
    if (said.isEmpty()) {
        said = QCoreApplication::translate("statistics", "%1 puzzle(s) solved in mode play")
                   .arg(records.size());
        // The day by this computer's clock, as Ctrl+D takes it.
        const int run =
            dailyDaysInARow(records, QDate::currentDate().toString(Qt::ISODate).toStdString());
        if (run > 0)
            said += QCoreApplication::translate("statistics",
                                                "; the puzzle of the day %1 day(s) in a row")
                        .arg(run);
    }
    note->setText(said);
    if (groups_.empty())
        chart->setTimes({});
    else
        table->selectRow(0);
    // Called directly too, because selectRow sends no signal if the selection stays the same.
    // After a signal it merely sets the same times again.
    rowChosen();
}

void TStatisticsWindow::rowChosen() {
    const QList<QTableWidgetItem*> items = table->selectedItems();
    if (items.isEmpty()) {
        chart->setTimes({});
        return;
    }
    // Whole rows are selected, one at a time, so the first item's row stands for all of them.
    const int row = items.first()->row();
    if (row >= 0 && row < static_cast<int>(groups_.size()))
        chart->setTimes(groups_[static_cast<std::size_t>(row)].last);
}

} // namespace ordano
