// The key table: the manual's key list names exactly its keys, and a key
// the window reads finds one row.
#include "keytable.h"
#include "ordano_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace ordano {
namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string decodeEntities(std::string s) {
    static const std::map<std::string, std::string> entities = {
        {"&rarr;", "→"}, {"&larr;", "←"}, {"&uarr;", "↑"}, {"&darr;", "↓"},
        {"&lt;", "<"},   {"&gt;", ">"},   {"&amp;", "&"},
    };
    for (const auto& [entity, text] : entities)
        for (std::size_t at; (at = s.find(entity)) != std::string::npos;)
            s.replace(at, entity.size(), text);
    return s;
}

// Each stretch of text from open to the next close: where it starts, where
// it ends past close, and what lies between.
struct TStretch {
    std::size_t from, to;
    std::string inside;
};
std::vector<TStretch> stretches(const std::string& text, const std::string& open,
                                const std::string& close) {
    std::vector<TStretch> out;
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
        const std::size_t end = text.find(close, at + open.size());
        if (end == std::string::npos) break;
        out.push_back({at, end + close.size(), text.substr(at + open.size(), end - at - open.size())});
        at = end + close.size();
    }
    return out;
}

// The keys a cell of the list names: <kbd>s joined by "+" make one key;
// "K1 &hellip; K9" names the keys from K1 to K9, by their last character.
std::vector<std::string> keysInCell(const std::string& cell) {
    // The keys, each with the text before it.
    std::vector<std::pair<std::string, std::string>> named;
    std::size_t end = 0;
    for (const TStretch& k : stretches(cell, "<kbd>", "</kbd>")) {
        const std::string between = cell.substr(end, k.from - end);
        end = k.to;
        const std::string key = decodeEntities(k.inside);
        if (!named.empty() && between == "+")
            named.back().second += "+" + key;
        else
            named.push_back({between, key});
    }
    EXPECT_EQ(cell.substr(end).find("&hellip;"), std::string::npos) << cell;
    std::vector<std::string> keys;
    for (const auto& [between, key] : named) {
        if (between.find("&hellip;") == std::string::npos || keys.empty()) {
            keys.push_back(key);
            continue;
        }
        const std::string from = keys.back();
        const std::string stem = key.substr(0, key.size() - 1);
        EXPECT_EQ(from.substr(0, from.size() - 1), stem) << cell;
        for (char c = static_cast<char>(from.back() + 1); c <= key.back(); ++c)
            keys.push_back(stem + c);
    }
    return keys;
}

// The first column of the table in the manual's section "keys".
std::set<std::string> manualKeys(const std::string& html) {
    const std::size_t section = html.find("<section id=\"keys\">");
    EXPECT_NE(section, std::string::npos);
    const std::size_t from = html.find("<table>", section);
    const std::size_t to = html.find("</table>", from);
    EXPECT_NE(to, std::string::npos);
    const std::string table = html.substr(from, to - from);
    std::set<std::string> keys;
    for (const TStretch& row : stretches(table, "<tr><td>", "</td>"))
        for (const std::string& key : keysInCell(row.inside)) keys.insert(key);
    return keys;
}

TEST(keyTable, readingTheManualsCells) {
    const struct {
        const char* cell;
        std::vector<std::string> keys;
    } cases[] = {
        {"<kbd>&rarr;</kbd> or <kbd>Space</kbd>", {"→", "Space"}},
        {"<kbd>Ctrl</kbd>+<kbd>Shift</kbd>+<kbd>G</kbd>", {"Ctrl+Shift+G"}},
        {"<kbd>Ctrl</kbd>+<kbd>=</kbd> (or <kbd>Ctrl</kbd>+<kbd>+</kbd>), "
         "<kbd>Ctrl</kbd>+<kbd>-</kbd>",
         {"Ctrl+=", "Ctrl++", "Ctrl+-"}},
        {"<kbd>1</kbd> &hellip; <kbd>3</kbd>", {"1", "2", "3"}},
        {"<kbd>Ctrl</kbd>+<kbd>7</kbd> &hellip; <kbd>Ctrl</kbd>+<kbd>9</kbd>",
         {"Ctrl+7", "Ctrl+8", "Ctrl+9"}},
        {"<kbd>Ctrl</kbd>+<kbd>Z</kbd> or <kbd>u</kbd>", {"Ctrl+Z", "u"}},
    };
    for (const auto& c : cases) EXPECT_EQ(keysInCell(c.cell), c.keys) << c.cell;
}

TEST(keyTable, theManualsKeyListNamesTheKeysOfTheTable) {
    const std::set<std::string> manual = manualKeys(readFile(settings::sourceManual));
    std::set<std::string> table;
    for (const TKeyRow& row : keyTable())
        if (*row.words) table.insert(row.words);
    for (const std::string& key : table)
        EXPECT_TRUE(manual.count(key)) << "not in the manual: " << key;
    for (const std::string& key : manual)
        EXPECT_TRUE(table.count(key)) << "not in the table: " << key;
}

TEST(keyTable, everyActionIsPrintedAndEveryKeyHasOneRow) {
    std::set<TKeyAction> printed, unprinted;
    std::set<std::pair<int, int>> seen;
    for (const TKeyRow& row : keyTable()) {
        (*row.words ? printed : unprinted).insert(row.action);
        // A second row for a key the window reads would never be found.
        if (row.reader != krWindow) continue;
        EXPECT_TRUE(seen.insert({row.key, row.modifiers.toInt()}).second)
            << "twice: " << row.key << " " << row.modifiers.toInt();
    }
    unprinted.erase(kaNothing);
    for (const TKeyAction a : unprinted)
        EXPECT_TRUE(printed.count(a)) << "never printed: " << int(a);
}

TEST(keyTable, lookingUpAKey) {
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        TKeyAction action;
    } cases[] = {
        {Qt::Key_Right, Qt::NoModifier, kaRight},
        {Qt::Key_Right, Qt::ShiftModifier | Qt::AltModifier, kaRight},
        // Keypad and Meta play no part.
        {Qt::Key_Enter, Qt::KeypadModifier, kaEnter},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, kaZoomIn},
        {Qt::Key_Z, Qt::ControlModifier | Qt::MetaModifier, kaUndo},
        // The Ctrl keys only with the modifiers given.
        {Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier, kaOther},
        {Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, kaOther},
        {Qt::Key_F8, Qt::ControlModifier, kaOther},
        {Qt::Key_Equal, Qt::ControlModifier | Qt::AltModifier, kaOther},
        // Typed characters reach the flow as text; Tab is Qt's.
        {Qt::Key_U, Qt::NoModifier, kaOther},
        {Qt::Key_5, Qt::NoModifier, kaOther},
        {Qt::Key_Tab, Qt::NoModifier, kaOther},
        {Qt::Key_5, Qt::ControlModifier, kaHighlight},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keyAction(c.key, c.modifiers), c.action) << c.key << " " << c.modifiers.toInt();
}

} // namespace
} // namespace ordano
