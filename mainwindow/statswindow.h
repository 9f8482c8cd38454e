// The statistics window: per size and grade, the puzzles solved, the best
// and the median time, and a chart of the latest times of the chosen row.
// It has the main window's look and closes on Escape.
#pragma once

#include "palette.h"
#include "statistics.h"

#include <QLabel>
#include <QTableWidget>
#include <QWidget>

#include <vector>

namespace ordano {

// Bars of times, oldest left, the best of them in green, over a time axis
// from zero to the longest time and an axis of the puzzles by number.
class TTimesChart : public QWidget {
  public:
    explicit TTimesChart(QWidget* parent = nullptr);
    void setTimes(std::vector<long> ms);
    const std::vector<long>& times() const { return times_; }
    void setLook(const TPalette& look);
    // Where the bars stand: the axes run along its left and bottom edges.
    QRect plotArea() const;
    // The bar of time i; a bar is never wider than a tenth of the plot.
    QRectF barRect(int i) const;
    const TPalette& look() const { return *look_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<long> times_;
    const TPalette* look_ = &lightPalette();
};

class TStatisticsWindow : public QWidget {
  public:
    explicit TStatisticsWindow(QWidget* parent = nullptr);
    // Shows these records; message (a damaged file, a failed write) goes
    // under the table.
    void showRecords(const std::vector<TSolvedRecord>& records, const QString& message = {});

    QTableWidget* table = nullptr;
    TTimesChart* chart = nullptr;
    QLabel* note = nullptr;
    const std::vector<TStatisticsGroup>& groups() const { return groups_; }
    // The colours of the main window's theme.
    void setLook(const TPalette& look);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void rowChosen();
    std::vector<TStatisticsGroup> groups_;
};

} // namespace ordano
