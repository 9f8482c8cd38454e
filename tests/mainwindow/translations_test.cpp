// The translations: complete, placeholders kept, and the messages of the game
// flow and the engine translated through their templates.
#include "accessible.h"
#include "diagnose.h"
#include "fixtures.h"
#include "ordano_settings.h"
#include "tform1.h"
#include "translate.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

namespace ordano {
namespace {

struct TMessage {
    QString context, source, translation;
    bool finished = true;
};

std::vector<TMessage> readTs(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&f);
    std::vector<TMessage> out;
    QString context;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == u"name") context = xml.readElementText();
        if (xml.name() == u"message") out.push_back({context, {}, {}, true});
        if (xml.name() == u"source") out.back().source = xml.readElementText();
        if (xml.name() == u"translation") {
            out.back().finished = xml.attributes().value("type").isEmpty();
            out.back().translation = xml.readElementText();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return out;
}

std::multiset<QString> placeholders(const QString& s) {
    std::multiset<QString> out;
    static const QRegularExpression marker("%[1-9n]");
    for (auto it = marker.globalMatch(s); it.hasNext();) out.insert(it.next().captured());
    return out;
}

// Messages the game flow and the engine write, for the translation of each.
std::vector<std::string> sampleMessages() {
    std::vector<std::string> out = {
        "welcome at the Ordano / solver",
        "loaded: my puzzle \u2014 one solution, grade 3 (sets)",
        "find solution... \u2014 more than one solution: A1, A2, C1 and C2 differ",
        "find solution... \u2014 no solution: options missing in cell A3",
        "B3: added nr.4",
        "B3: deleted option 4",
        "B2: 3 is not an option",
        "2 mistakes: B3: 4 is wrong",
        "1 mistake: C1: option 2 was deleted",
        "not solved: B3 and B4",
        " Puzzle is solved. (3 hints)",
        "making a 9 x 9 puzzle of grade 4 (chains)... attempt 3",
        "no new puzzle: no 6 x 6 puzzle of grade 6 (deep trial)",
        "missing option (3) in row E",
        "missing option (7) in column 2",
        "last action: col=2 row=3 number=4",
        "solved (2)  (press CLEAR to end computer solving)",
        "read error: example.txt",
        "nothing can show the manual: /usr/share/doc/ordano/manual.html",
    };
    // Every hint line of puzzles of every grade.
    for (const auto& k : test::loadCorpus(ORDANO_CORPUS_DIR, 4, 6)) {
        if (std::stoi(k.name.substr(k.name.find(':') + 1)) > 3) continue;
        // The lines as the message line shows them.
        for (const THintLine& line : playHints(k.puzzle, true).lines)
            out.push_back(line.code == hkNone
                              ? line.text
                              : line.text + ".....press HINT or ENTER to eliminate red options");
    }
    return out;
}

// English words of the messages; none may be left in the German.
const char* const englishWords[] = {
    " is ",  "row ",    "column ", "option", " and ",   "press",   "cell",    "solution", "suppose",
    "chain", "then ",   "leaves",  "marks",  "only in", "greater", "smaller", "above",    "below",
    "added", "deleted", "wrong",   "making", "attempt", "grade",   "error"};

class translations : public testing::TestWithParam<const char*> {
  protected:
    QString ts() const {
        return QString("%1/translations/ordano_%2.ts")
            .arg(QString(settings::sourceManual).section('/', 0, -3), GetParam());
    }
};

TEST_P(translations, completeWithEveryPlaceholder) {
    const std::vector<TMessage> messages = readTs(ts());
    ASSERT_GT(messages.size(), 100U);
    QTranslator qm;
    ASSERT_TRUE(qm.load(QString("ordano_%1").arg(GetParam()), settings::buildTranslations));
    std::set<QString> templates;
    for (const TMessage& m : messages) {
        SCOPED_TRACE((m.context + ": " + m.source).toStdString());
        EXPECT_TRUE(m.finished);
        EXPECT_FALSE(m.translation.isEmpty());
        EXPECT_EQ(placeholders(m.translation), placeholders(m.source));
        EXPECT_EQ(qm.translate(m.context.toUtf8(), m.source.toUtf8()), m.translation);
        if (m.context == messageContext) templates.insert(m.source);
    }
    // lupdate has seen every template.
    for (const char* t : messageTemplates())
        EXPECT_TRUE(templates.count(QString::fromUtf8(t))) << t;
}

TEST_P(translations, messagesTranslatedThroughTheirTemplates) {
    const std::vector<std::string> samples = sampleMessages();
    // Without a translation, English exactly as written.
    for (const std::string& s : samples) EXPECT_EQ(translateMessage(s).toStdString(), s);

    auto qm = std::make_unique<QTranslator>();
    ASSERT_TRUE(qm->load(QString("ordano_%1").arg(GetParam()), settings::buildTranslations));
    QCoreApplication::installTranslator(qm.get());
    for (const std::string& s : samples) {
        const std::string t = translateMessage(s).toStdString();
        SCOPED_TRACE(s + " -> " + t);
        EXPECT_NE(t, s);
        if (std::string(GetParam()) == "de") {
            for (const char* w : englishWords) EXPECT_EQ(t.find(w), std::string::npos) << w;
        }
    }
    // A part filled in keeps its own text.
    if (std::string(GetParam()) == "de") {
        EXPECT_EQ(
            translateMessage(std::string("loaded: my puzzle \u2014 one solution, grade 3 (sets)")),
            QString("geladen: my puzzle \u2014 eine Lösung, Stufe 3 (Mengen)"));
    }
    QCoreApplication::removeTranslator(qm.get());
}

INSTANTIATE_TEST_SUITE_P(languages, translations, testing::Values("de", "fr"));

TEST(translationsWindow, theWindowSpeaksGermanUnderAGermanLocale) {
    ASSERT_TRUE(installTranslations(*QCoreApplication::instance(), QLocale(QLocale::German)));
    {
        TForm1 form;
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        EXPECT_EQ(form.msglabel->text(), "willkommen beim Ordano-Löser");
        EXPECT_EQ(form.Label1->text(), "Größe");
        // The captions as painted, which screen readers read too.
        EXPECT_EQ(btnCaptions(form.menuBtn), (QStringList{"laden", "sichern", "Hilfe", "drucken"}));
        EXPECT_EQ(btnCaptions(form.newPuzzleBtn), (QStringList{"neues Spiel", "Mengen"}));
    }
    // Back to English for the tests after this one.
    for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    TForm1 english;
    EXPECT_EQ(english.msglabel->text(), "welcome at the Ordano / solver");
}

} // namespace
} // namespace ordano
