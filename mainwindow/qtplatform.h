// The desktop's file dialogs and browser.
#pragma once

#include "helpwindow.h"
#include "platform.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <vector>

class QThread;
class QWidget;

namespace ordano {

// A web address as it stands, or a local file path with an optional #section.
QUrl addressToUrl(const std::string& address);

class TQtPlatform : public TPlatform {
  public:
    explicit TQtPlatform(QWidget* owner) : owner(owner) {}

    std::string openFileName() override;
    std::string saveFileName(const std::string& suggested) override;
    TSaveAnswer askSaveChanges(const std::string& name) override;
    // A local page goes to the desktop's browser, or else into a window of
    // the program's own; a web address to the browser.
    bool openAddress(const std::string& address) override;

    // Whether the desktop has a browser for local pages (tests replace it).
    std::function<bool()> hasBrowser;
    // The program's own window for the manual, once it was needed.
    THelpWindow* helpWindow() const { return helpWindow_; }

  private:
    QWidget* owner;
    QPointer<THelpWindow> helpWindow_;
};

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
