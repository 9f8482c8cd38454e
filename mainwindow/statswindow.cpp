#include "statswindow.h"

#include "ladder.h"
#include "translate.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace ordano {

namespace {

QString clock(long ms) {
    return QString::fromStdString(clockText(ms));
}

} // namespace

TTimesChart::TTimesChart(QWidget* parent) : QWidget(parent) {
    setMinimumHeight(140);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void TTimesChart::setTimes(std::vector<long> ms) {
    times_ = std::move(ms);
    update();
}

void TTimesChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect area = rect().adjusted(8, 20, -8, -8);
    p.setPen(palette().color(QPalette::Text));
    if (times_.empty()) {
        p.drawText(area, Qt::AlignCenter,
                   QCoreApplication::translate("statistics", "no puzzle solved yet"));
        return;
    }
    const long top = *std::max_element(times_.begin(), times_.end());
    const long best = *std::min_element(times_.begin(), times_.end());
    p.drawText(QRect(8, 2, width() - 16, 16), Qt::AlignLeft,
               QCoreApplication::translate("statistics", "the last %1 time(s), longest %2")
                   .arg(times_.size())
                   .arg(clock(top)));
    const int n = static_cast<int>(times_.size());
    const double pitch = double(area.width()) / n;
    for (int i = 0; i < n; ++i) {
        const long t = times_[static_cast<std::size_t>(i)];
        const int h = top > 0 ? std::max(1, int(double(area.height()) * t / top)) : 1;
        const QRectF bar(area.left() + i * pitch + 1, area.bottom() - h + 1,
                         std::max(1.0, pitch - 2), h);
        p.fillRect(bar, t == best ? QColor(0x00, 0x80, 0x00) : QColor(0x30, 0x60, 0xC0));
    }
}

TStatisticsWindow::TStatisticsWindow(QWidget* parent) : QWidget(parent) {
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

void TStatisticsWindow::showRecords(const std::vector<TSolvedRecord>& records,
                                    const QString& message) {
    groups_ = summarizeStatistics(records, 50);
    table->clearContents();
    table->setRowCount(static_cast<int>(groups_.size()));
    for (int i = 0; i < static_cast<int>(groups_.size()); ++i) {
        const TStatisticsGroup& g = groups_[static_cast<std::size_t>(i)];
        const QString grade =
            g.grade > 0 ? QString("%1 (%2)").arg(g.grade).arg(translated(gradeMessage(g.grade)))
                        : QCoreApplication::translate("statistics", "beyond the hints");
        const QStringList cells = {QString("%1 x %1").arg(g.size), grade, QString::number(g.solved),
                                   clock(g.best), clock(g.median)};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(Qt::AlignCenter);
            table->setItem(i, c, item);
        }
    }
    note->setText(message.isEmpty() ? QCoreApplication::translate(
                                          "statistics", "%1 puzzle(s) solved in mode play")
                                          .arg(records.size())
                                    : message);
    if (groups_.empty())
        chart->setTimes({});
    else
        table->selectRow(0);
    rowChosen();
}

void TStatisticsWindow::rowChosen() {
    const QList<QTableWidgetItem*> items = table->selectedItems();
    if (items.isEmpty()) {
        chart->setTimes({});
        return;
    }
    const int row = items.first()->row();
    if (row >= 0 && row < static_cast<int>(groups_.size()))
        chart->setTimes(groups_[static_cast<std::size_t>(row)].last);
}

} // namespace ordano
