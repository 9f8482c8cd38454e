#include "translate.h"

#include "ordano_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTranslator>

#include <utility>

namespace ordano {

namespace {

// Every message of the game flow and the engine, as a template. Tried in
// this order: the more specific before the more general. %1 may stand
// twice; the parts filled in are translated in their turn.
const char* const templates[] = {
    // What a puzzle is, after the program's own message.
    QT_TRANSLATE_NOOP("messages", "%1 \u2014 %2"),
    // ---- game flow
    QT_TRANSLATE_NOOP("messages", "welcome at the Ordano / solver"),
    QT_TRANSLATE_NOOP("messages", "enter new game"),
    QT_TRANSLATE_NOOP("messages", "find solution..."),
    QT_TRANSLATE_NOOP("messages", "press GO to find solution"),
    QT_TRANSLATE_NOOP("messages", "removed all player numbers"),
    QT_TRANSLATE_NOOP("messages", "game reset to last player move"),
    QT_TRANSLATE_NOOP("messages", "not solved: %1 and %2"),
    QT_TRANSLATE_NOOP("messages", "Congratulations ! Puzzle is solved. "),
    QT_TRANSLATE_NOOP("messages", " Puzzle is solved. (%1 hints)"),
    QT_TRANSLATE_NOOP("messages", "select SHOW options"),
    QT_TRANSLATE_NOOP("messages", "solving puzzle...."),
    QT_TRANSLATE_NOOP("messages", "solved (%1)  (press CLEAR to end computer solving)"),
    QT_TRANSLATE_NOOP("messages", "no solut\u00edon  (press CLEAR to end computer solving)"),
    QT_TRANSLATE_NOOP("messages", "%1: added nr.%2"),
    QT_TRANSLATE_NOOP("messages", "%1: deleted option %2"),
    QT_TRANSLATE_NOOP("messages", "%1: %2 is not an option"),
    QT_TRANSLATE_NOOP("messages", "options recalculated"),
    QT_TRANSLATE_NOOP("messages", "backup level = %1"),
    QT_TRANSLATE_NOOP("messages", "backup stack is full"),
    QT_TRANSLATE_NOOP("messages", "out of backups"),
    QT_TRANSLATE_NOOP("messages", "last action: col=%1 row=%2 number=%3"),
    QT_TRANSLATE_NOOP("messages", "loaded: %1"),
    QT_TRANSLATE_NOOP("messages", "saved: %1"),
    QT_TRANSLATE_NOOP("messages", "write error"),
    QT_TRANSLATE_NOOP("messages", "file not saved"),
    QT_TRANSLATE_NOOP("messages", "read error"),
    QT_TRANSLATE_NOOP("messages", "file not found"),
    QT_TRANSLATE_NOOP("messages", "wrong file ID"),
    QT_TRANSLATE_NOOP("messages", "invalid puzzle file"),
    QT_TRANSLATE_NOOP("messages", "select NEW or PLAY mode"),
    QT_TRANSLATE_NOOP("messages", "select PLAY mode"),
    QT_TRANSLATE_NOOP("messages", "select NEW mode"),
    QT_TRANSLATE_NOOP("messages", "one file at a time: %1"),
    QT_TRANSLATE_NOOP("messages", "nothing can show the manual: %1"),
    QT_TRANSLATE_NOOP("messages", "nothing can show %1"),
    QT_TRANSLATE_NOOP("messages", "the puzzle has no solution: nothing to compare with"),
    QT_TRANSLATE_NOOP("messages", "the puzzle has more than one solution: nothing to compare with"),
    QT_TRANSLATE_NOOP("messages", "no mistake so far"),
    QT_TRANSLATE_NOOP("messages", "1 mistake: %1"),
    QT_TRANSLATE_NOOP("messages", "%1 mistakes: %2"),
    QT_TRANSLATE_NOOP("messages", "%1: %2 is wrong"),
    QT_TRANSLATE_NOOP("messages", "%1: option %2 was deleted"),
    QT_TRANSLATE_NOOP("messages", "nothing to undo"),
    QT_TRANSLATE_NOOP("messages", "nothing to redo"),
    QT_TRANSLATE_NOOP("messages", "no new puzzle: stopped"),
    QT_TRANSLATE_NOOP("messages", "no new puzzle: %1"),
    QT_TRANSLATE_NOOP("messages", "no %1 x %1 puzzle of grade %2 (%3)"),
    QT_TRANSLATE_NOOP("messages", "making a %1 x %1 puzzle of grade %2 (%3)... attempt %4"),
    QT_TRANSLATE_NOOP("messages", "making a %1 x %1 puzzle of grade %2 (%3)..."),
    QT_TRANSLATE_NOOP("messages", "new puzzle"),
    QT_TRANSLATE_NOOP("messages", "Ordano: new %1 x %1 %2"),
    // ---- the options check
    QT_TRANSLATE_NOOP("messages", "options missing in cell %1"),
    QT_TRANSLATE_NOOP("messages", "missing option (%1) in row %2"),
    QT_TRANSLATE_NOOP("messages", "missing option (%1) in column %2"),
    // ---- what a puzzle is
    QT_TRANSLATE_NOOP("messages", "one solution, grade %1 (%2)"),
    QT_TRANSLATE_NOOP("messages", "one solution, beyond the hints"),
    QT_TRANSLATE_NOOP("messages", "no solution"),
    QT_TRANSLATE_NOOP("messages", "no solution: %1"),
    QT_TRANSLATE_NOOP("messages", "more than one solution: %1 differ"),
    QT_TRANSLATE_NOOP("messages", "%1 and %2 break the rules"),
    QT_TRANSLATE_NOOP("messages", "%1 and %2 more"),
    // ---- hints
    QT_TRANSLATE_NOOP("messages", "%1.....press HINT or ENTER to eliminate red options"),
    QT_TRANSLATE_NOOP("messages", "%1 (< , >) row compare"),
    QT_TRANSLATE_NOOP("messages", "%1 (< , >) column compare"),
    QT_TRANSLATE_NOOP("messages", "%1 (<> , ><) row compare"),
    QT_TRANSLATE_NOOP("messages", "%1 (<> , ><) column compare"),
    QT_TRANSLATE_NOOP("messages", "%1 single option cell (%2)"),
    QT_TRANSLATE_NOOP("messages", "%1 single cell for option (%2)"),
    QT_TRANSLATE_NOOP("messages", "full option cells"),
    QT_TRANSLATE_NOOP("messages", "options deleted"),
    QT_TRANSLATE_NOOP("messages", "hints processed"),
    QT_TRANSLATE_NOOP("messages", "no hints"),
    QT_TRANSLATE_NOOP("messages", "%1 line marks: %2 of %3 are smaller, so %1 is above %4"),
    QT_TRANSLATE_NOOP("messages", "%1 line marks: %2 of %3 are greater, so %1 is below %4"),
    QT_TRANSLATE_NOOP("messages",
                      "%1: %2 only in %3, all greater than %4, so %4 is below %2 (number marks)"),
    QT_TRANSLATE_NOOP("messages",
                      "%1: %2 only in %3, all smaller than %4, so %4 is above %2 (number marks)"),
    QT_TRANSLATE_NOOP("messages", "positional set: %1 in rows %2 only in columns %3"),
    QT_TRANSLATE_NOOP("messages", "positional set: %1 in columns %2 only in rows %3"),
    QT_TRANSLATE_NOOP("messages",
                      "chain: if %1 is %2%3 and %4 loses its last option; so %1 is not %2"),
    QT_TRANSLATE_NOOP("messages",
                      "suppose %1 = %2 and try each option again inside: then %3; %2 leaves %1"),
    QT_TRANSLATE_NOOP("messages", "suppose %1 = %2: then %3; %2 leaves %1"),
    QT_TRANSLATE_NOOP("messages", "%1 has no option left"),
    QT_TRANSLATE_NOOP("messages", "%1 has no place for %2"),
    // The steps of a chain: ", B1 is 3, C2 is 1".
    QT_TRANSLATE_NOOP("messages", ", %1 is %2"),
    QT_TRANSLATE_NOOP("messages", "%1, %2 is %3"),
    // ---- names in the messages
    QT_TRANSLATE_NOOP("messages", "row %1: %2"),
    QT_TRANSLATE_NOOP("messages", "column %1: %2"),
    QT_TRANSLATE_NOOP("messages", "row %1"),
    QT_TRANSLATE_NOOP("messages", "column %1"),
    QT_TRANSLATE_NOOP("messages", "basic"),
    QT_TRANSLATE_NOOP("messages", "marks"),
    QT_TRANSLATE_NOOP("messages", "sets"),
    QT_TRANSLATE_NOOP("messages", "chains"),
    QT_TRANSLATE_NOOP("messages", "trial"),
    QT_TRANSLATE_NOOP("messages", "deep trial"),
    QT_TRANSLATE_NOOP("messages", "the new puzzle"),
    // Lists, and a file that cannot be read: last, as they fit much.
    QT_TRANSLATE_NOOP("messages", "%1 and %2"),
    QT_TRANSLATE_NOOP("messages", "%1: %2"),
};

struct TCompiled {
    QString text;
    QRegularExpression pattern;
    QList<int> order; // the placeholder of each group, in order
};

// The pattern of a template: literal text, and a lazy group per placeholder
// (a placeholder seen before must match the same text again).
TCompiled compile(const char* text) {
    TCompiled c{QString::fromUtf8(text), {}, {}};
    static const QRegularExpression marker("%([1-9])");
    QString pattern = "^";
    qsizetype pos = 0;
    for (auto it = marker.globalMatch(c.text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        pattern += QRegularExpression::escape(c.text.mid(pos, m.capturedStart() - pos));
        const int n = m.captured(1).toInt();
        if (c.order.contains(n)) {
            pattern += "\\" + QString::number(c.order.indexOf(n) + 1);
        } else {
            c.order << n;
            pattern += "(.*?)";
        }
        pos = m.capturedEnd();
    }
    pattern += QRegularExpression::escape(c.text.mid(pos)) + "$";
    c.pattern.setPattern(pattern);
    c.pattern.setPatternOptions(QRegularExpression::DotMatchesEverythingOption);
    return c;
}

const std::vector<TCompiled>& compiled() {
    static const std::vector<TCompiled> all = [] {
        std::vector<TCompiled> v;
        for (const char* t : templates) v.push_back(compile(t));
        return v;
    }();
    return all;
}

QString translateDepth(const QString& english, int depth) {
    if (english.isEmpty() || depth > 12) return english;
    for (const TCompiled& c : compiled()) {
        const QRegularExpressionMatch m = c.pattern.match(english);
        if (!m.hasMatch()) continue;
        QString out = QCoreApplication::translate(messageContext, c.text.toUtf8().constData());
        // Replaced all at once: a part may hold a %.
        QList<std::pair<QString, QString>> parts;
        for (int g = 0; g < c.order.size(); ++g)
            parts.append(
                {"%" + QString::number(c.order[g]), translateDepth(m.captured(g + 1), depth + 1)});
        QString result;
        for (qsizetype i = 0; i < out.size(); ++i) {
            bool replaced = false;
            if (out[i] == '%' && i + 1 < out.size())
                for (const auto& [mark, value] : parts)
                    if (out.mid(i, 2) == mark) {
                        result += value;
                        ++i;
                        replaced = true;
                        break;
                    }
            if (!replaced) result += out[i];
        }
        return result;
    }
    return english;
}

} // namespace

const std::vector<const char*>& messageTemplates() {
    static const std::vector<const char*> all(std::begin(templates), std::end(templates));
    return all;
}

QString translateMessage(const QString& english) {
    return translateDepth(english, 0);
}

QString translateMessage(const std::string& english) {
    return translateMessage(QString::fromStdString(english));
}

bool installTranslations(QCoreApplication& app, const QLocale& locale) {
    const QStringList dirs = {
        QCoreApplication::applicationDirPath() + "/" + settings::installedTranslations,
        settings::buildTranslations,
    };
    for (const QString& dir : dirs) {
        auto* translator = new QTranslator(&app);
        if (translator->load(locale, "ordano", "_", dir, ".qm")) {
            QCoreApplication::installTranslator(translator);
            return true;
        }
        delete translator;
    }
    return false;
}

} // namespace ordano
