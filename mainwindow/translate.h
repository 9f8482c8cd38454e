// The program's texts in the desktop's language. The game flow and the
// engine hand the window messages as data (message.h); the window looks
// each template up in the translation and fills in its parts, translating
// those that are messages themselves.
#pragma once

#include "message.h"

#include <QLocale>
#include <QString>

class QCoreApplication;

namespace ordano {

// The message in the language installed; English when there is none.
QString translated(const TMessage& message);

// Loads the translation for the locale's language (ordano_de.qm, ...) from
// the installed folder or the build folder, and Qt's own (qtbase_de.qm, for
// its dialogs and buttons) from Qt's folder; false for English or when the
// program's own was not found.
bool installTranslations(QCoreApplication& app, const QLocale& locale = QLocale());

} // namespace ordano
