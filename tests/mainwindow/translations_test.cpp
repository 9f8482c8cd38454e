// The translations: complete, placeholders kept, every message of the table
// and every hint, rule and grade in German and French with no English left,
// Qt's own dialogs translated, and the window's captions within their controls.
#include "accessible.h"
#include "diagnose.h"
#include "fixtures.h"
#include "ladder.h"
#include "look.h"
#include "ordano_settings.h"
#include "qtplatform.h"
#include "rules.h"
#include "textformat.h"
#include "tform1.h"
#include "translate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

namespace ordano {
namespace {

// One entry of a .ts file. The context is copied into each message, because the file names it once
// for a whole group.
struct TTsMessage {
    QString context, source, translation;
    bool finished = true;
};

// Streams the file once and relies on document order: a context's name comes before its messages,
// and a message's start tag before its source and translation. Failures are only recorded with
// EXPECT, so a caller has to check that enough messages came back.
std::vector<TTsMessage> readTs(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&f);
    std::vector<TTsMessage> out;
    QString context;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        // readElementText moves the reader on to the end tag of the same element. The name stays
        // "name" there, so the tests below do not match in the same turn. The context holds until
        // the next one is read.
        if (xml.name() == u"name") context = xml.readElementText();
        // The entry is added at the start tag with its texts still empty; source and translation
        // then fill in the last entry through back().
        if (xml.name() == u"message") out.push_back({context, {}, {}, true});
        if (xml.name() == u"source") out.back().source = xml.readElementText();
        if (xml.name() == u"translation") {
            // The attributes belong to the start tag, so they are read before readElementText
            // leaves it. A type of any value, such as "unfinished", marks the entry as not
            // finished.
            out.back().finished = xml.attributes().value("type").isEmpty();
            // By default readElementText raises an error on a child element, so a translation
            // split into plural forms would show up in the hasError check after the loop.
            out.back().translation = xml.readElementText();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return out;
}

// A multiset ignores order but keeps counts: "%1 of %2" matches "%2 von %1", while a translation
// that drops one of two "%1" does not match. The plural marker %n counts too.
std::multiset<QString> placeholders(const QString& s) {
    std::multiset<QString> out;
    static const QRegularExpression marker("%[1-9n]");
    for (auto it = marker.globalMatch(s); it.hasNext();) out.insert(it.next().captured());
    return out;
}

// A template made of placeholders and signs only ("%1: %2"), or the
// program's name: the same in every language.
bool sameInEveryLanguage(const QString& english) {
    QString words = english;
    // "%1: %2" shrinks to ": ", which has no letter, so the answer is true. "%1 px" keeps "px" and
    // gives false, which is why sharedWords lists it.
    words.remove(QRegularExpression("%[1-9]")).remove("Ordano");
    return !words.contains(QRegularExpression("[A-Za-z]"));
}

// ---- findings of every rule

THintFinding finding(THintCode code) {
    // The fields are filled whatever the rule is, so the sentence for any code finds the cells,
    // numbers and chain it may mention. The values are made up and belong to no real position.
    THintFinding f;
    f.code = code;
    f.cell = {3, 2};
    // The first value is true for all codes but hkColSubset, so only that rule starts out speaking
    // of a column. sampleFindings turns isRow off for others where it wants their column wording.
    f.line = {code != hkColSubset, 2};
    f.number = 4;
    f.group = {{1, 2}, {4, 2}};
    f.lines = {1, 3};
    f.places = {2, 4};
    f.chain = {{{3, 2}, 1}, {{1, 3}, 3}, {{1, 4}, 4}};
    f.brokenCell = TCellPos{2, 2};
    return f;
}

// Made up findings of every rule kind and every way of saying one, then real
// ones: the hints played on puzzles of the collection.
std::vector<THintFinding> sampleFindings() {
    std::vector<THintFinding> out;
    // Going through the table means that a newly added rule gets a sample without a change here.
    // The variants below add the other wordings of single rules.
    for (const TRule& r : ruleTable()) out.push_back(finding(r.code));
    THintFinding f = finding(hkRowSubset);
    // push_back copies f, so the same finding can be changed and added again.
    for (int single : {1, 2}) {
        f.single = single;
        out.push_back(f);
    }
    f = finding(hkColSubset);
    out.push_back(f);
    for (THintCode code : {hkLineMarks, hkNumberMarks, hkPositionalSet}) {
        // The pass over the table has already added these rules with a row and with above left at
        // its default; this adds the column and above form.
        f = finding(code);
        f.above = true;
        f.line.isRow = false;
        out.push_back(f);
    }
    f = finding(hkChainEnds);
    // One cell in the group instead of the two that finding gives. The next sample keeps this
    // group and also cuts the chain from three links to one.
    f.group = {{2, 3}};
    out.push_back(f);
    f.chain.resize(1);
    out.push_back(f);
    for (THintCode code : {hkTrial, hkDeepTrial}) {
        f = finding(code);
        // finding sets a broken cell, so it has to be cleared for the trial to end on a number
        // that has no place instead.
        f.brokenCell.reset();
        f.brokenNumber = 3;
        out.push_back(f);
    }
    std::set<THintCode> seen;
    for (const auto& k : test::loadCorpus(ORDANO_CORPUS_DIR, 4, 5)) {
        // The puzzle is copied because applyHint changes it while the corpus entry is const. The
        // loop ends at a refused hint, at an invalid position or after 200 steps, whichever comes
        // first.
        TPuzzle p = k.puzzle;
        for (int step = 0; step < 200 && p.checkOptions().valid; ++step) {
            const THintFinding h = p.searchHint();
            // The first finding of each code is kept. Until 12 codes have been seen, repeats from
            // hkLineMarks upwards are kept as well, which relies on the order of the enumeration.
            // The insert runs first, so the size already counts the current code.
            if (seen.insert(h.code).second || (h.code >= hkLineMarks && seen.size() < 12))
                out.push_back(h);
            if (!p.applyHint(h)) break;
        }
    }
    // A chain whose ends share a line with one cell, from the rule itself.
    TPuzzle chain = test::emptyPuzzle(4);
    // A chain built by hand: if A1 is not 1 it is 2, so C1 in the same row is 3, so C4 in the same
    // column is 1. Either A1 or C4 is therefore 1.
    chain.cell(1, 1).options = test::setOf({1, 2});
    chain.cell(1, 3).options = test::setOf({2, 3});
    chain.cell(4, 3).options = test::setOf({1, 3});
    out.push_back(ladderRule(chain, hkChainEnds));
    return out;
}

// Messages of every other kind, put together as the program does.
std::vector<TMessage> sampleMessages() {
    // The arguments may be texts, numbers or further messages, so these samples also exercise
    // translation inside nested parts.
    std::vector<TMessage> out = {
        TMessage(mgWithDiagnosis, TMessage(mgLoaded, "my puzzle"),
                 TMessage(mgOneSolutionGrade, 3, gradeMessage(3))),
        TMessage(mgNotAnOption, "B2", "3"),
        TMessage(mgMistakes, 2, TMessage(mgWrongNumber, "B3", 4)),
        TMessage(mgOneMistake, TMessage(mgDeletedRightOption, "C1", 2)),
        TMessage(mgNoNewPuzzle, TMessage(mgNoPuzzleOfGrade, 6, 6, gradeMessage(6))),
        TMessage(mgMakingAttempt, 9, 4, gradeMessage(4), 3),
        TMessage(mgColon, TMessage(mgReadError), "example.txt"),
        TMessage(mgColon, TMessage(mgNoPuzzleInPicture), "photo.png"),
        TMessage(mgWithDiagnosis, TMessage(mgRead, "photo.png"),
                 TMessage(mgInParentheses,
                          TMessage(mgCheckPlaces, TMessage(mgSignBetween, "C4", "C5")),
                          TMessage(mgOneReading, TMessage(mgNoSign)))),
        TMessage(mgZoom, 125),
        TMessage(mgColours, TMessage(mgThemeDark)),
        TMessage(mgColoursOfDesktop, TMessage(mgThemeDesktop), TMessage(mgThemeLight)),
        TMessage(mgCaptionNew, 5, gradeMessage(3)),
        TMessage(mgPressHint, hintMessage(finding(hkLineMarks))),
        TMessage(mgNoSolutionBecause, TMessage(mgBreakTheRules, "A1", "A2")),
    };
    TPuzzle p = test::emptyPuzzle(4);
    // No option is left in A1, which gives checkOptions a reason to report; that reason becomes
    // the inner part of the message.
    p.cell(1, 1).options = 0;
    out.push_back(TMessage(mgNoSolutionBecause, p.checkOptions().text));
    // Texts that are no puzzle, as pasted: each format says why.
    const char* const badTexts[] = {
        "",
        "5:",
        "5q:1",
        "5da:0",
        "5de#1234",
        "5 0",
        "12:0",
        "4:0,0",
        "4:5,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0",
        "4:x,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0",
        "4:,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0",
        "4:1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0",
        "4:1,0,0,0,1,0,0,0,0,0,0,0,0,0,0,0",
        "4:0U,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0",
        "4:0Q,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0",
        "4:0R,0L,0,0,0,0,0,0,0,0,0,0,0,0,0,0",
        "1 2\n\n. .\n\n. .\n\n. .",
        ". . . .\n\n. . . .\n\n. . . .\n\n. . . 9",
        ". . . .\n\n. . . .\n\n. . . .\n\n. . . x",
        ". . . .\n\n. . . .\n\n. . . .\n\n. . . . 1",
        ". . . .\n\n. . . .\n\n. . . .\n\n. . . . <",
        ". . . .\n\n. . . .\n\n. . . .\n\n. . .\t.",
        ". . . .\n\n. . . .\n\n. . . .\n\n. . .",
        ". . . .\n x\n. . . .\n\n. . . .\n\n. . . .",
        ". . . .\nx\n. . . .\n\n. . . .\n\n. . . .",
        ". . . .\n        ^\n. . . .\n\n. . . .\n\n. . . .",
        ". . . .\n\n. 1 1 .\n\n. . . .\n\n. . . .",
        "1 . . .\n\n1 . . .\n\n. . . .\n\n. . . .",
        ". . . .\n\n. . . .\n\n. . .\x01.\n\n. . . .",
    };
    // Collects the distinct English reasons. A bad text added to the list must fail for a reason
    // not listed yet, or the count below comes out too small.
    std::set<std::string> reasons;
    for (const char* text : badTexts) {
        const TParseResult r = parsePuzzleText(text);
        EXPECT_FALSE(r.ok) << text;
        // The parser gives its reason twice, as a message that can be translated and as plain
        // English. Both must agree, since only the first reaches the window's language.
        EXPECT_EQ(r.why.english(), r.message) << text;
        out.push_back(TMessage(mgPaste, r.why));
        reasons.insert(r.message);
    }
    // Every text says something of its own.
    EXPECT_EQ(reasons.size(), std::size(badTexts));
    for (const THintFinding& f : sampleFindings()) out.push_back(hintMessage(f));
    for (const TRule& r : ruleTable()) out.push_back(ruleMessage(r.code));
    // Grade 0 has a name too, so the loop starts there and includes maxGrade.
    for (int g = 0; g <= maxGrade; ++g) out.push_back(gradeMessage(g));
    return out;
}

// English words of the messages; none may be left in the German.
const char* const englishWords[] = {
    "is",       "not",     "and",    "row",     "column",  "option",  "press",   "cell",
    "solution", "suppose", "chain",  "then",    "leaves",  "marks",   "only",    "greater",
    "smaller",  "above",   "below",  "added",   "deleted", "wrong",   "making",  "attempt",
    "grade",    "error",   "read",   "picture", "found",   "zoom",    "colours", "dark",
    "light",    "sign",    "resort", "trial",   "set",     "compare", "full",    "the"};

// The words of a text, as a German reader meets them.
std::set<std::string> wordsOf(const QString& text) {
    std::set<std::string> out;
    // Splits at anything that is not a letter of some alphabet, so "Lösung" stays whole and "A1
    // nicht 1 ist" gives A, nicht and ist. Comparing whole words keeps "ist" from counting as
    // "is". Case is kept.
    for (const QString& w : text.split(QRegularExpression("[^\\p{L}]+"), Qt::SkipEmptyParts))
        out.insert(w.toStdString());
    return out;
}

// Captions that are the same words in the language; a unit is one everywhere.
std::set<QString> sharedWords(const QString& language) {
    // A text listed here may equal its English source; the test does not demand that it does.
    if (language == "fr")
        return {"mode", "options", "page", "GO", "recalc. options.", "%1, options %2", "%1 px"};
    return {"%1 px"};
}

// The parameter is the language code, which also forms the file names, as in ordano_de.ts. A test
// calls install itself at the point where English should end, so it can check the untranslated
// texts first.
class translations : public testing::TestWithParam<const char*> {
  protected:
    QString language() const { return GetParam(); }
    QString ts() const {
        // section keeps the path up to the third part from the end, so the last two parts are cut
        // off: a/b/c/d becomes a/b, and translations is looked up there.
        return QString("%1/translations/ordano_%2.ts")
            .arg(QString(settings::sourceManual).section('/', 0, -3), language());
    }
    // The language's translation installed for the test's length.
    void install() {
        // Installing does not hand over ownership, so the fixture holds the translator until
        // TearDown has removed it.
        qm_ = std::make_unique<QTranslator>();
        ASSERT_TRUE(qm_->load(QString("ordano_%1").arg(language()), settings::buildTranslations));
        QCoreApplication::installTranslator(qm_.get());
    }
    void TearDown() override {
        // Null when the test never called install, as in completeWithEveryPlaceholder, which asks
        // its own translator directly.
        if (qm_) QCoreApplication::removeTranslator(qm_.get());
    }

  private:
    std::unique_ptr<QTranslator> qm_;
};

// Compares three sources with each other: the .ts file, the translations built from it, and the
// program's message table. Nothing is installed, so the lookups cannot be answered by another
// translator.
TEST_P(translations, completeWithEveryPlaceholder) {
    const std::vector<TTsMessage> messages = readTs(ts());
    // Without a lower limit, a file that could not be read would give an empty list and the loop
    // below would check nothing.
    ASSERT_GT(messages.size(), 100U);
    QTranslator qm;
    ASSERT_TRUE(qm.load(QString("ordano_%1").arg(language()), settings::buildTranslations));
    std::set<QString> templates;
    for (const TTsMessage& m : messages) {
        SCOPED_TRACE((m.context + ": " + m.source).toStdString());
        EXPECT_TRUE(m.finished);
        EXPECT_FALSE(m.translation.isEmpty());
        EXPECT_EQ(placeholders(m.translation), placeholders(m.source));
        // The built file has to give the same text as the .ts file, so a build that lags behind an
        // edited translation fails here.
        EXPECT_EQ(qm.translate(m.context.toUtf8(), m.source.toUtf8()), m.translation);
        // Only the message context is collected. The same words used as a window caption do not
        // count as the table's entry.
        if (m.context == messageContext) templates.insert(m.source);
        // Every caption of the windows too, but the words the language shares.
        // A key the language writes as English does (Ctrl+N in French, Tab).
        const bool sameKey = m.context == "keys" &&
                             !m.source.contains(QRegularExpression("Shift|Space|Back|Delete|Enter|Escape")) &&
                             (language() == "fr" || !m.source.contains("Ctrl"));
        // Take Ctrl+N in the keys context: it holds none of the named keys, so French may keep it,
        // while German must differ because the source contains Ctrl. Tab may stay as it is in
        // both.
        if (!sameInEveryLanguage(m.source) && !sharedWords(language()).count(m.source) && !sameKey) {
            EXPECT_NE(m.translation.toStdString(), m.source.toStdString());
        }
    }
    // lupdate has seen every message of the table, and each is translated.
    for (const TMessageTemplate& t : messageTable()) {
        if (t.id == mgNone || t.id == mgText) continue;
        const QString english = QString::fromUtf8(t.english);
        SCOPED_TRACE(t.english);
        EXPECT_TRUE(templates.count(english));
        // translate returns a null string for an unknown source, which the isEmpty check below
        // catches.
        const QString translation = qm.translate(messageContext, t.english);
        EXPECT_FALSE(translation.isEmpty());
        EXPECT_EQ(placeholders(translation), placeholders(english));
        if (!sameInEveryLanguage(english)) {
            EXPECT_NE(translation, english);
        }
    }
}

TEST_P(translations, everyMessageSaidWithoutEnglish) {
    const std::vector<TMessage> samples = sampleMessages();
    // Without a translation, English exactly as the engine writes it.
    for (const TMessage& m : samples) EXPECT_EQ(translated(m).toStdString(), m.english());

    install();
    for (const TMessage& m : samples) {
        const QString t = translated(m);
        SCOPED_TRACE(m.english() + " -> " + t.toStdString());
        // Each sample therefore needs at least one part that differs between the languages; one
        // made of signs, names and numbers alone would fail here.
        EXPECT_NE(t.toStdString(), m.english());
        EXPECT_FALSE(t.contains(QRegularExpression("%[1-9]")));
        // The word list suits German only. French spells some of these words the same way,
        // "solution" among them.
        if (language() == "de") {
            for (const char* w : englishWords) EXPECT_EQ(wordsOf(t).count(w), 0U) << w;
        }
    }
}

TEST_P(translations, theWindowShowsTheHintInItsLanguage) {
    // Installed before the window is built, so the texts set during construction are looked up in
    // the language too.
    install();
    TForm1 form;
    form.flow.setRightMark(1, 1, rlLess);
    form.flow.modeBtnBtnChange(gmPlay);
    form.flow.optionBtnBtnChange(oiShowOptions, true);
    form.flow.optionBtnBtnChange(oiHint, true);
    // Stops the test when the steps above led to no hint, since the comparisons below would then
    // say nothing about one.
    ASSERT_NE(form.flow.pendingHint(), hkNone);
    EXPECT_EQ(form.flow.messageData(),
              TMessage(mgPressHint, hintMessage(form.flow.pendingFinding())));
    // The flow keeps its text in English whatever is installed; only the label is translated, from
    // the message data.
    EXPECT_EQ(form.flow.message(), form.flow.messageData().english());
    EXPECT_EQ(form.msglabel->text(), translated(form.flow.messageData()));
    EXPECT_TRUE(form.msglabel->text().contains(language() == "de" ? "HINWEIS" : "INDICE"))
        << form.msglabel->text().toStdString();
    // The form is destroyed when the test returns, so its background work is ended first.
    form.flow.stopBackgroundWork();
}

TEST_P(translations, aPartFilledInKeepsItsOwnText) {
    install();
    // Two levels deep: the name given by the user must stay as it is, while the sentence around it
    // and the grade name inside the second part change language.
    const TMessage loaded(mgWithDiagnosis, TMessage(mgLoaded, "my puzzle"),
                          TMessage(mgOneSolutionGrade, 3, gradeMessage(3)));
    EXPECT_EQ(translated(loaded),
              language() == "de" ? "geladen: my puzzle \u2014 eine Lösung, Stufe 3 (Mengen)"
                                 : "chargé : my puzzle \u2014 une solution, niveau 3 (ensembles)");
    // A part may hold a placeholder's sign.
    EXPECT_TRUE(translated(TMessage(mgLoaded, "100%1.futo")).contains("100%1.futo"));
}

TEST_P(translations, theChainEndsHintInOtherWords) {
    // The chain leaves A1 or C4 equal to 1. A4 shares its column with A1 and its row with C4, so
    // it cannot be 1, and that is the conclusion the hint has to state.
    TPuzzle p = test::emptyPuzzle(4);
    p.cell(1, 1).options = test::setOf({1, 2});
    p.cell(1, 3).options = test::setOf({2, 3});
    p.cell(4, 3).options = test::setOf({1, 3});
    const THintFinding f = ladderRule(p, hkChainEnds);
    // The expected sentences fit this rule only, so another finding ends the test here.
    ASSERT_EQ(f.code, hkChainEnds);
    install();
    const QString t = translated(hintMessage(f));
    EXPECT_EQ(
        t.toStdString(),
        language() == "de"
            ? "Kettenenden: wenn A1 nicht 1 ist, ist es 2, C1 ist 3 und C4 ist 1; also ist A1 "
              "oder C4 gleich 1, und A4, mit beiden in einer Linie, ist nicht 1"
            : "extrémités de chaîne : si A1 ne vaut pas 1, il vaut 2, C1 vaut 3 et C4 vaut 1 "
              "; donc A1 ou C4 vaut 1, et A4, en ligne avec les deux, ne vaut pas 1");
    for (const char* w : {"is", "not", "and", "it", "so", "or", "with", "both"})
        EXPECT_EQ(wordsOf(t).count(w), 0U) << w;
}

TEST_P(translations, rulesAndGradesByName) {
    // The names ordano-cli prints are the English of the window's.
    for (const TRule& r : ruleTable()) EXPECT_EQ(ruleMessage(r.code).english(), r.name);
    const char* const grades[] = {"none",   "basic", "marks",     "sets",
                                  "chains", "trial", "deep trial"};
    // The loop indexes the list above up to maxGrade, so a higher maxGrade needs a further name
    // there, in grade order.
    for (int g = 0; g <= maxGrade; ++g) EXPECT_EQ(gradeName(g), grades[g]);
    install();
    std::set<QString> names;
    for (const TRule& r : ruleTable()) {
        const QString t = translated(ruleMessage(r.code));
        // The translated name must differ from the English one, so a rule name spelled alike in
        // both languages would fail.
        EXPECT_NE(t.toStdString(), r.name);
        names.insert(t);
    }
    // Two rules of one name would be one rule to the reader.
    EXPECT_EQ(names.size(), ruleTable().size());
}

// Runs each TEST_P once per code. The tests ask for "de" and take anything else as French, so a
// third code would also need expected texts of its own.
INSTANTIATE_TEST_SUITE_P(languages, translations, testing::Values("de", "fr"));

// ---- the window in another language

// Installs the language's translations, the program's and Qt's, for as long
// as it lives; the tests after it run in English again.
class TLanguage {
  public:
    explicit TLanguage(QLocale::Language language) {
        // The result is stored so that a test can stop on it with ASSERT_TRUE, which cannot be
        // used in a constructor.
        ok = installTranslations(*QCoreApplication::instance(), QLocale(language));
    }
    ~TLanguage() {
        // Finds the translators that are children of the application object. The fixture's own
        // translator has no parent and is not among them. The list is a separate copy, so deleting
        // its entries while looping is fine.
        for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    }
    bool ok = false;
};

TEST(translationsWindow, theWindowSpeaksGermanUnderAGermanLocale) {
    {
        // The inner block sets the lifetimes: the form goes first, then the translators, and only
        // after that is the English window built.
        TLanguage german(QLocale::German);
        ASSERT_TRUE(german.ok);
        TForm1 form;
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        EXPECT_EQ(form.msglabel->text(), "willkommen beim Ordano-Löser");
        EXPECT_EQ(form.Label1->text(), "Größe");
        // The captions as painted, which screen readers read too.
        EXPECT_EQ(btnCaptions(form.menuBtn), (QStringList{"laden", "sichern", "Hilfe", "drucken"}));
        EXPECT_EQ(btnCaptions(form.newPuzzleBtn), (QStringList{"neues Spiel", "Mengen"}));

        // The looks keys say what they did in German.
        QTest::keyClick(&form, Qt::Key_Plus, Qt::ControlModifier);
        // The percentage is taken from the window's actual zoom, so the test does not depend on
        // the size of one step. A zoom of 1.25 is shown as 125.
        EXPECT_EQ(form.msglabel->text(),
                  QString("Zoom %1 %").arg(std::lround(form.scaled.zoom() * 100)));
        QTest::keyClick(&form, Qt::Key_F7);
        EXPECT_EQ(form.msglabel->text(), "Farben: dunkel");
        QTest::keyClick(&form, Qt::Key_F7);
        // Only the start is compared, because the part in parentheses names the look of the
        // desktop the test runs on.
        EXPECT_TRUE(form.msglabel->text().startsWith("Farben: wie der Desktop ("))
            << form.msglabel->text().toStdString();
    }
    TForm1 english;
    EXPECT_EQ(english.msglabel->text(), "welcome at the Ordano / solver");
}

TEST(translationsWindow, picturesAreReadInGerman) {
    // Declared before the form, so the folder and the picture in it outlive the window that reads
    // them.
    QTemporaryDir dir;
    const QString blank = dir.filePath("photo.png");
    QImage white(300, 300, QImage::Format_Grayscale8);
    white.fill(255);
    ASSERT_TRUE(white.save(blank));
    TLanguage german(QLocale::German);
    TForm1 form;
    // The import goes on after this call returns: the label first shows that the picture is being
    // read, and the result replaces it once events have been processed.
    form.flow.importFile(blank.toStdString(), false);
    EXPECT_EQ(form.msglabel->text(), "lese photo.png ...");
    // qWaitFor keeps processing events, which lets the result arrive, and gives up after 30
    // seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.flow.reading(); }, 30000));
    EXPECT_EQ(form.msglabel->text(), "kein Rätsel im Bild gefunden: photo.png");
    EXPECT_EQ(form.flow.message(), "no puzzle found in the picture: photo.png");
}

TEST(translationsWindow, theSaveQuestionIsWhollyGerman) {
    TLanguage german(QLocale::German);
    QWidget owner;
    TQtPlatform platform(&owner);
    QString text;
    QStringList buttons;
    // askSaveChanges blocks until the box is answered, so the answer must be queued beforehand.
    // The timer fires inside the box's own event loop, reads the texts and clicks Cancel, which
    // lets the call below return.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        text = box->text();
        // The ampersand marks the shortcut letter and is no part of the word.
        for (QAbstractButton* b : box->buttons()) buttons << b->text().remove('&');
        box->button(QMessageBox::Cancel)->click();
    });
    EXPECT_EQ(platform.askSaveChanges(TMessage(mgTheNewPuzzle)), saCancel);
    EXPECT_EQ(text, "Änderungen an dem neuen Rätsel speichern?");
    // The order of the buttons in the box depends on the platform's style, so they are sorted
    // before comparing.
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"Abbrechen", "Speichern", "Verwerfen"}));
}

TEST(translationsWindow, theFileDialogsAreGerman) {
    TLanguage german(QLocale::German);
    QWidget owner;
    TQtPlatform platform(&owner);
    QStringList buttons, filters;
    // As with the save question, the timer is set before the blocking call and closes the dialog
    // from inside its event loop.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            buttons << b->text().remove('&');
        filters = dialog->nameFilters();
        // Rejecting the dialog makes openFileName return an empty name, and without it the call
        // would not return.
        dialog->reject();
    });
    EXPECT_EQ(platform.openFileName(), "");
    EXPECT_TRUE(buttons.contains("Öffnen")) << buttons.join(", ").toStdString();
    EXPECT_TRUE(buttons.contains("Abbrechen")) << buttons.join(", ").toStdString();
    // Must hold before the filters are indexed below.
    ASSERT_EQ(filters.size(), 3);
    EXPECT_TRUE(filters[0].startsWith("Rätsel und Bilder (*.futo ")) << filters[0].toStdString();
    EXPECT_EQ(filters.mid(1), (QStringList{"Futoshiki-Rätsel (*.futo)", "alle Dateien (*)"}));
}

// Room a caption leaves between itself and its button's outline, each side,
// and the smallest font paintCaption shrinks it to.
constexpr int captionMargin = 4;
constexpr int smallestCaption = 8;

TEST(translationsWindow, everyCaptionFitsItsControlAtEveryZoom) {
    // Both objects are made anew in each turn. The form is destroyed before the translators, so no
    // language carries over to the next.
    for (QLocale::Language language : {QLocale::German, QLocale::French, QLocale::English}) {
        TLanguage installed(language);
        TForm1 form;
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        SCOPED_TRACE(QLocale::languageToString(language).toStdString());
        // Button captions shrink to their button; at the smallest font each fits.
        for (int grade = 1; grade <= maxGrade; ++grade) {
            // The button shows one grade at a time, so all the names are measured here instead of
            // only the current one.
            const QString g = translated(gradeMessage(grade));
            // The margin is taken off on both sides: a button 60 wide leaves 60 - 2 * 4 = 52 for
            // the caption.
            EXPECT_LE(QFontMetrics(cellHeightFont(smallestCaption, true)).horizontalAdvance(g),
                      form.newPuzzleBtn->BtnWidth() - 2 * captionMargin)
                << g.toStdString();
        }
        // The arrays have no meta-object of their own.
        for (QWidget* w : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const auto* a = dynamic_cast<const TBtnArray*>(w);
            if (!a) continue;
            for (const QString& caption : btnCaptions(a)) {
                SCOPED_TRACE(caption.toStdString());
                EXPECT_LE(
                    QFontMetrics(cellHeightFont(smallestCaption, true)).horizontalAdvance(caption),
                    a->BtnWidth() - 2 * captionMargin);
            }
        }
        // Labels grow with their text: within the window and clear of every
        // other control (in the window's logical units, which the zoom
        // scales), and wide enough for their text at every zoom.
        const QRect window(QPoint(), form.scaled.logicalSize());
        // Labels are in this list as well, so two labels are also checked against each other.
        // Hidden controls are left out, as they cover nothing.
        std::vector<QWidget*> controls;
        for (QWidget* w : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!w->isHidden() && w != form.msglabel) controls.push_back(w);
        std::vector<QLabel*> labels;
        for (auto* label : form.findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (label != form.msglabel && !label->text().isEmpty() && !label->isHidden())
                labels.push_back(label);
        for (QLabel* label : labels) {
            SCOPED_TRACE(label->text().toStdString());
            // Logical rectangles do not change with the zoom, so the position checks run once,
            // outside the zoom loop.
            const QRect place = form.scaled.layout.logicalRect(label);
            EXPECT_TRUE(window.contains(place));
            for (QWidget* other : controls) {
                if (other == label) continue;
                const QRect there = form.scaled.layout.logicalRect(other);
                // Rectangles that only touch do not intersect, so a label may sit directly beside
                // a control.
                EXPECT_FALSE(there.intersects(place))
                    << other->metaObject()->className() << " at " << there.x() << "," << there.y()
                    << " " << there.width() << "x" << there.height();
            }
        }
        for (double zoom : {1.0, 1.25, 1.5, 2.0}) {
            form.scaled.setZoom(zoom);
            // Lets pending resize and layout events take effect before the labels are measured.
            QCoreApplication::processEvents();
            for (QLabel* label : labels) {
                SCOPED_TRACE(label->text().toStdString() + " at " + std::to_string(zoom));
                // Text width does not grow exactly in step with the zoom, because fonts are
                // rounded to whole sizes and pixels, so each zoom is measured with the label's
                // font of that moment.
                EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()),
                          label->width());
            }
        }
    }
}

} // namespace
} // namespace ordano
