/*
 * Runs each work on a QThread of its own and brings completions and posted calls back through
 * events queued to receiver_.
 */
#include "qtbackground.h"

#include <QThread>

#include <algorithm>

namespace ordano {

TQtBackground::~TQtBackground() {
    for (QThread* t : threads_) {
        t->wait();
        delete t;
    }
}

void TQtBackground::start(std::function<void()> work, std::function<void()> done) {
    QThread* t = QThread::create(std::move(work));
    threads_.push_back(t);
    // finished comes from the thread itself: queued to the window's thread.
    QObject::connect(t, &QThread::finished, &receiver_, [this, t, done = std::move(done)] {
        // Leaves the list first, so that done and a later waitAll never meet a deleted thread.
        threads_.erase(std::find(threads_.begin(), threads_.end(), t));
        // The signal is emitted just before the thread ends, and deleting a QThread that still
        // runs crashes.
        t->wait();
        delete t;
        if (done) done();
    });
    t->start();
}

void TQtBackground::post(std::function<void()> fn) {
    QMetaObject::invokeMethod(&receiver_, std::move(fn), Qt::QueuedConnection);
}

void TQtBackground::waitAll() {
    for (QThread* t : threads_) t->wait();
}

} // namespace ordano
