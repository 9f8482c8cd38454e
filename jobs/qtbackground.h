// The threads behind TBackground for the windows.
#pragma once

#include "background.h"

#include <QObject>

#include <vector>

class QThread;

namespace ordano {

// Threads for the background work; what they found comes back through the
// window's event loop.
class TQtBackground : public TBackground {
  public:
    TQtBackground() = default;
    TQtBackground(const TQtBackground&) = delete;
    TQtBackground& operator=(const TQtBackground&) = delete;
    // Waits for the threads still running; their results are dropped.
    ~TQtBackground() override;

    void start(std::function<void()> work, std::function<void()> done) override;
    void post(std::function<void()> fn) override;
    void waitAll() override;

  private:
    // Receives the results; going first, it takes those still queued with it.
    QObject receiver_;
    std::vector<QThread*> threads_;
};

} // namespace ordano
