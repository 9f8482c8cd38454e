/*
 * Turns messages kept as data into text of the installed language, and installs the translators
 * that the text is looked up in. The lookup goes through QCoreApplication, so a text asked for
 * before installTranslations has run does not find its translation.
 */
#include "translate.h"

#include "ordano_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace ordano {

QString translated(const TMessage& message) {
    // Plain text is taken as it stands, without a lookup; this also ends the recursion through the
    // args.
    if (message.id == mgText) return QString::fromStdString(message.text);
    std::vector<std::string> parts;
    parts.reserve(message.args.size());
    for (const TMessage& a : message.args) parts.push_back(translated(a).toStdString());
    const QString pattern =
        QCoreApplication::translate(messageContext, messageTemplate(message.id));
    return QString::fromStdString(fillTemplate(pattern.toStdString(), parts));
}

bool installTranslations(QCoreApplication& app, const QLocale& locale) {
    // Qt's own first: the program's, installed after, is asked first.
    auto* qt = new QTranslator(&app);
    if (qt->load(locale, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    const QStringList dirs = {
        QCoreApplication::applicationDirPath() + "/" + settings::installedTranslations,
        settings::buildTranslations,
    };
    for (const QString& dir : dirs) {
        auto* translator = new QTranslator(&app);
        // The first folder that has a fitting file wins, so the installed translation goes before
        // the build's.
        if (translator->load(locale, "ordano", "_", dir, ".qm")) {
            QCoreApplication::installTranslator(translator);
            return true;
        }
        delete translator;
    }
    return false;
}

} // namespace ordano
