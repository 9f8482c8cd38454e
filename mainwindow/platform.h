// What the program needs of the desktop besides its windows: file dialogs and
// the browser. The windows use the real one; tests script a fake.
#pragma once

#include "message.h"

#include <cstdint>
#include <string>

namespace ordano {

// The answers to "Save changes to NAME?".
enum TSaveAnswer : std::uint8_t { saSave = 0, saDiscard = 1, saCancel = 2 };

class TPlatform {
  public:
    virtual ~TPlatform() = default;

    // The chosen path, or an empty string when the user cancelled. The save
    // dialog starts at suggested (empty: no name yet).
    virtual std::string openFileName() = 0;
    virtual std::string saveFileName(const std::string& suggested) = 0;
    // Asks whether unsaved changes to the game called name are saved first.
    virtual TSaveAnswer askSaveChanges(const TMessage& name) = 0;
    // Shows a web address (or a local file address) in the user's browser
    // or a window that can show it; false when nothing could.
    virtual bool openAddress(const std::string& address) = 0;
};

} // namespace ordano
