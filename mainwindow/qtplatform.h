// The desktop's file dialogs and browser.
#pragma once

#include "platform.h"

class QWidget;

namespace ordano {

class TQtPlatform : public TPlatform {
  public:
    explicit TQtPlatform(QWidget* owner) : owner(owner) {}

    std::string openFileName() override;
    std::string saveFileName() override;
    void openAddress(const std::string& address) override;

  private:
    QWidget* owner;
};

} // namespace ordano
