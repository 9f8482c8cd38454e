// The desktop's file dialogs and browser.
#pragma once

#include "helpwindow.h"
#include "platform.h"

#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

namespace ordano {

// A web address as it stands, or a local file path with an optional #section.
QUrl addressToUrl(const std::string& address);

class TQtPlatform : public TPlatform {
  public:
    explicit TQtPlatform(QWidget* owner) : owner_(owner) {}

    std::string openFileName() override;
    std::string saveFileName(const std::string& suggested) override;
    TSaveAnswer askSaveChanges(const TMessage& name) override;
    // A local page goes to the desktop's browser, or else into a window of
    // the program's own; a web address to the browser.
    bool openAddress(const std::string& address) override;

    // Whether the desktop has a browser for local pages (tests replace it).
    std::function<bool()> hasBrowser;
    // The program's own window for the manual, once it was needed.
    THelpWindow* helpWindow() const { return helpWindow_; }

  private:
    // The folder of the file opened or saved last, kept across starts.
    QString folder() const;
    void rememberFolder(const QString& file);

    QWidget* owner_;
    QPointer<THelpWindow> helpWindow_;
};

} // namespace ordano
