// The program's texts in the desktop's language. The game flow and the
// engine write English; the window translates each message as it shows it,
// by the template it was made from ("%1: added nr.%2"), translating the
// parts it filled in too.
#pragma once

#include <QLocale>
#include <QString>

#include <string>
#include <vector>

class QCoreApplication;

namespace ordano {

// The message in the language installed; English when there is none, or
// when no template makes it.
QString translateMessage(const QString& english);
QString translateMessage(const std::string& english);

// The templates the messages are made from, in the order they are tried.
const std::vector<const char*>& messageTemplates();
// The context of the templates in the translation files.
inline constexpr const char* messageContext = "messages";

// Loads the translation for the locale's language (ordano_de.qm, ...) from
// the installed folder or the build folder; false for English or none found.
bool installTranslations(QCoreApplication& app, const QLocale& locale = QLocale());

} // namespace ordano
