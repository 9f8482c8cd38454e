// The statistics window: per size and grade, the puzzles solved, the best
// and the median time, and a chart of the latest times of the chosen row.
#pragma once

#include "statistics.h"

#include <QLabel>
#include <QTableWidget>
#include <QWidget>

#include <vector>

namespace ordano {

// Bars of times, oldest left; the best of them in green.
class TTimesChart : public QWidget {
  public:
    explicit TTimesChart(QWidget* parent = nullptr);
    void setTimes(std::vector<long> ms);
    const std::vector<long>& times() const { return times_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<long> times_;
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

  private:
    void rowChosen();
    std::vector<TStatisticsGroup> groups_;
};

} // namespace ordano
