// The desktop's file dialogs and browser.
#pragma once

#include "platform.h"

#include <QUrl>

class QWidget;

namespace ordano {

// A web address as it stands, or a local file path with an optional #section.
QUrl addressToUrl(const std::string& address);

class TQtPlatform : public TPlatform {
  public:
    explicit TQtPlatform(QWidget* owner) : owner_(owner) {}

    std::string openFileName() override;
    std::string saveFileName(const std::string& suggested) override;
    TSaveAnswer askSaveChanges(const std::string& name) override;
    void openAddress(const std::string& address) override;

  private:
    QWidget* owner_;
};

} // namespace ordano
