// What the program needs of the desktop besides its windows: file dialogs and
// the browser. The windows use the real one; tests script a fake.
#pragma once

#include <string>

namespace ordano {

class TPlatform {
  public:
    virtual ~TPlatform() = default;

    // The chosen path, or an empty string when the user cancelled.
    virtual std::string openFileName() = 0;
    virtual std::string saveFileName() = 0;
    // Shows a web address (or a local file address) in the user's browser.
    virtual void openAddress(const std::string& address) = 0;
};

} // namespace ordano
