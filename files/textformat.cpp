/*
 * Reads a puzzle from a grid picture or a game id and writes both forms. parsePuzzleText picks the
 * reader by the look of the text. Either reader fills a TDraft cell by cell in reading order and
 * stops at the first fault, which it returns as a message with its place; success() then builds
 * the TPuzzle from the finished draft. The helpers return an empty message when all is well. The
 * two format functions work directly on a TPuzzle.
 */
#include "textformat.h"

#include "direction.h"

#include <cctype>
#include <string_view>
#include <vector>

namespace ordano {

namespace {

// ---- the puzzle as read, before it becomes a TPuzzle

struct TDraft {
    int n = 0;
    // Rows and columns count from 1; index 0 stays unused. The marks below are indexed the same
    // way, and each belongs to the cell on its left or above it.
    int number[maxSize + 1][maxSize + 1] = {}; // [col][row], 0 = empty
    TRelation rightMark[maxSize + 1][maxSize + 1] = {};
    TRelation downMark[maxSize + 1][maxSize + 1] = {};

    TRelation& mark(const TMarkPlace& at) {
        return at.axis == drRight ? rightMark[at.col][at.row] : downMark[at.col][at.row];
    }
};

// As if entered in mode new: givens, marks, and natural options elsewhere.
TPuzzle buildPuzzle(const TDraft& d) {
    TPuzzle p;
    p.setGridSize(d.n);
    // Numbers read from text become givens, whoever entered them in the puzzle that was written
    // out.
    for (const auto [col, row] : p.cells()) {
        TCell& c = p.cell(col, row);
        if (d.number[col][row] != 0) {
            c.number = numToBit(d.number[col][row]);
            c.source = csGiven;
            c.options = 0;
        }
        c.rightMark = d.rightMark[col][row];
        c.downMark = d.downMark[col][row];
    }
    p.calcFreeSets();
    p.calcOptions();
    return p;
}

TParseResult failure(TMessage why) {
    TParseResult r;
    // The English text is taken first, because the next line moves the message away.
    r.message = why.english();
    r.why = std::move(why);
    return r;
}

TParseResult success(const TDraft& d) {
    TParseResult r;
    r.ok = true;
    r.puzzle = buildPuzzle(d);
    return r;
}

// Names a character so that it can be seen in a message. Control bytes and bytes from 0x7F up
// appear as two hex digits: the byte 0xC3 gives "C3". A character of several bytes is thus named
// by the one byte at the fault.
TMessage charName(char ch) {
    const auto u = static_cast<unsigned char>(ch);
    if (ch == '\t') return TMessage(mgTfTab);
    if (u < 0x20 || u >= 0x7F) {
        static const char hex[] = "0123456789ABCDEF";
        return TMessage(mgTfByte, std::string{hex[u >> 4], hex[u & 15]});
    }
    return TMessage::verbatim(std::string("'") + ch + "'");
}

// The second occurrence of a number in its row or column, in reading order;
// empty when there is none up to (col, row).
TMessage duplicateText(const TDraft& d, int col, int row) {
    // The number must already be stored and not be 0, or two empty cells would count as a pair.
    // Looking left and above is enough, since the cells after this one have not been read; the row
    // is checked before the column.
    const int v = d.number[col][row];
    for (int c = 1; c < col; ++c)
        if (d.number[c][row] == v)
            return TMessage(mgTfTwiceInRow, v, std::string(1, rowLetter(row)), cellName(c, row),
                            cellName(col, row));
    for (int r = 1; r < row; ++r)
        if (d.number[col][r] == v)
            return TMessage(mgTfTwiceInColumn, v, col, cellName(col, r), cellName(col, row));
    return {};
}

bool isBlank(std::string_view line) {
    // Only spaces count as blank. A line with a tab stays in the picture, so that the tab is
    // reported with its place.
    return line.find_first_not_of(' ') == std::string_view::npos;
}

std::string_view trimTrailingBlanks(std::string_view s) {
    const auto last = s.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view{} : s.substr(0, last + 1);
}

// ---- grid picture

struct TLine {
    int number; // 1-based line number in the text
    // A view into the text being parsed, which must outlive the line.
    std::string_view text;
};

// Lines without their '\n' and one '\r' before it, blank lines around the
// picture dropped.
std::vector<TLine> pictureLines(std::string_view text) {
    std::vector<TLine> lines;
    int number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        auto end = text.find('\n', start);
        const bool last = end == std::string_view::npos;
        if (last) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Counts dropped lines too, so messages give the line number in the text as the user has
        // it.
        ++number;
        // A text that ends in '\n' yields one more, empty piece; it is no line and is left out.
        if (!(last && line.empty())) lines.push_back({number, line});
        if (last) break;
        start = end + 1;
    }
    while (!lines.empty() && isBlank(lines.back().text)) lines.pop_back();
    std::size_t first = 0;
    while (first < lines.size() && isBlank(lines[first].text)) ++first;
    // Blank lines inside the picture stay: a row without marks below it is written as an empty
    // line, and the line count depends on it.
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(first));
    return lines;
}

TMessage at(const TLine& line, std::size_t pos, TMessage what) {
    return TMessage(mgTfAt, line.number, pos + 1, std::move(what));
}

bool validLineCount(std::size_t count) {
    // A picture of size n has n cell lines and n - 1 mark lines between them, so 2n - 1 in all: 9
    // lines for size 5. A line's width follows the same rule, so parseGridPicture tests that with
    // this function too.
    return count % 2 == 1 && count >= 2 * minSize - 1 && count <= 2 * maxSize - 1;
}

// Returns the reason, empty when the line is good.
TMessage readCellLine(const TLine& line, int row, TDraft& d) {
    const std::string_view s = trimTrailingBlanks(line.text);
    // Cells stand at even positions and marks between them at odd ones. For size 4 the width is 7,
    // and position 4 holds column 3.
    const std::size_t width = 2 * static_cast<std::size_t>(d.n) - 1;
    for (std::size_t pos = 0; pos < width; pos += 2) {
        const int col = static_cast<int>(pos / 2) + 1;
        if (pos >= s.size()) return at(line, pos, TMessage(mgTfCellMissing, cellName(col, row)));
        const char ch = s[pos];
        if (ch >= '1' && ch <= '9') {
            const int v = ch - '0';
            if (v > d.n) return at(line, pos, TMessage(mgTfTooLarge, v, d.n));
            d.number[col][row] = v;
            // Checked right after storing, so the message points at the second of the two equal
            // numbers.
            TMessage dup = duplicateText(d, col, row);
            if (!dup.empty()) return at(line, pos, std::move(dup));
        } else if (ch != '.') {
            return at(line, pos, TMessage(mgTfBadCell, charName(ch), d.n));
        }
        // After the last cell there is no mark to read; what follows it is handled below the loop.
        // In a line cut short, the next turn reports the missing cell.
        if (pos + 1 >= width || pos + 1 >= s.size()) continue;
        const char mark = s[pos + 1];
        if (mark == ' ') continue;
        const std::optional<TDirection> tip = directionOfGlyph(mark);
        // Only a glyph that points left or right can stand between two cells of a row; one that
        // points up or down is refused here.
        if (!tip || directions[*tip].dcol == 0)
            return at(line, pos + 1, TMessage(mgTfBadBetween, charName(mark)));
        d.rightMark[col][row] = markPointing(drRight, *tip);
    }
    if (s.size() > width) {
        const std::size_t pos = s.find_first_not_of(' ', width); // s ends in a non-blank
        const char ch = s[pos];
        // A mark here would point off the grid, which gets a message of its own.
        if (ch == '<' || ch == '>')
            return at(line, pos, TMessage(mgTfMarkAfterLastColumn, charName(ch)));
        return at(line, pos, TMessage(mgTfAfterLastCell, charName(ch)));
    }
    return {};
}

// Reads the marks between row and row + 1 and stores them with the upper cell. A mark stands under
// its column's cell, at an even position; odd positions must be blank. An empty line is good and
// sets nothing.
TMessage readMarkLine(const TLine& line, int row, TDraft& d) {
    const std::string_view s = trimTrailingBlanks(line.text);
    const std::size_t width = 2 * static_cast<std::size_t>(d.n) - 1;
    for (std::size_t pos = 0; pos < s.size(); ++pos) {
        const char ch = s[pos];
        if (ch == ' ') continue;
        if (pos >= width) return at(line, pos, TMessage(mgTfAfterLastColumn, charName(ch)));
        if (pos % 2 == 1) return at(line, pos, TMessage(mgTfBlankBetweenMarks, charName(ch)));
        const int col = static_cast<int>(pos / 2) + 1;
        const std::optional<TDirection> tip = directionOfGlyph(ch);
        // The counterpart of the test in readCellLine: the glyph has to point up or down.
        if (!tip || directions[*tip].drow == 0)
            return at(line, pos, TMessage(mgTfBadMark, charName(ch)));
        d.downMark[col][row] = markPointing(drDown, *tip);
    }
    return {};
}

// ---- game id

bool isSpace(char ch) {
    // The cast matters: std::isspace is undefined for a negative char, which a byte above 0x7F may
    // be.
    return std::isspace(static_cast<unsigned char>(ch)) != 0;
}

std::string_view trimSpace(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Where the letters after a game id's size end.
std::size_t paramsEnd(std::string_view s, std::size_t from) {
    while (from < s.size() && std::islower(static_cast<unsigned char>(s[from]))) ++from;
    return from;
}

// Sets the mark of a pair; false when the pair already holds the other one.
bool setMark(TRelation& mark, TRelation value) {
    // A pair can be named from both of its cells, or twice from one. Repeating the same relation
    // is harmless; the opposite one is a contradiction.
    if (mark != rlNone && mark != value) return false;
    mark = value;
    return true;
}

TMessage readIdCell(std::string_view entry, int index, TDraft& d) {
    const int n = d.n;
    // The index counts from 1 along the rows: with n = 5, index 7 is column 2, row 2.
    const int col = (index - 1) % n + 1;
    const int row = (index - 1) / n + 1;
    auto where = [&](TMessage what) {
        return TMessage(mgTfIdCell, index, cellName(col, row), std::move(what));
    };
    // An entry needs its digit even for an empty cell, which is written as 0.
    if (entry.empty()) return where(TMessage(mgTfNumberMissing));
    const char first = entry.front();
    if (first < '0' || first > '9') return where(TMessage(mgTfNumberExpected, charName(first)));
    const int v = first - '0';
    if (v > n) return where(TMessage(mgTfTooLarge, v, n));
    d.number[col][row] = v;
    // Everything after the first character is read as direction letters, one mark each.
    for (const char ch : entry.substr(1)) {
        const std::optional<TDirection> way = directionOfLetter(ch);
        if (!way) return where(TMessage(mgTfBadLetter, charName(ch)));
        // The letter says this cell is the greater: the mark points at the neighbour.
        if (!hasNeighbour(n, col, row, *way))
            return where(TMessage(mgTfOffGrid, std::string(1, ch)));
        // The mark may be stored with the neighbour rather than with this cell, so the place is
        // looked up first and the mark is set through it.
        const TDirectionInfo& i = directions[*way];
        const TMarkPlace place = markPlaceOf(col, row, *way);
        if (!setMark(d.mark(place), markPointing(place.axis, *way)))
            return where(TMessage(mgTfContradicts, std::string(1, ch),
                                  std::string(1, directions[i.opposite].letter),
                                  cellName(col + i.dcol, row + i.drow)));
    }
    // Comes after the letters, so a bad letter is reported before a repeated number. Empty cells
    // are left out, since zeros may repeat.
    if (v != 0) {
        TMessage dup = duplicateText(d, col, row);
        if (!dup.empty()) return where(std::move(dup));
    }
    return {};
}

char cellChar(const TCell& c) {
    // The comparison also keeps an empty cell away from bitToNum, and the result 0 becomes a dot.
    const int v = c.number > emptyNumber ? bitToNum(c.number) : 0;
    return v == 0 ? '.' : static_cast<char>('0' + v);
}

// The picture's character for a cell's mark on axis.
char markGlyph(const TCell& c, TDirection axis) {
    const TRelation mark = axisMark(c, axis);
    return isMark(mark) ? directions[markTip(axis, mark)].glyph : ' ';
}

void endLine(std::string& out, std::string& line) {
    // The trimmed view points into line, so it must be copied to out before line is cleared.
    out += trimTrailingBlanks(line);
    out += '\n';
    line.clear();
}

} // namespace

TParseResult parseGridPicture(const std::string& text) {
    const std::vector<TLine> lines = pictureLines(text);
    if (lines.empty()) return failure(TMessage(mgTfEmpty));
    TDraft d;
    if (validLineCount(lines.size())) {
        // The size comes from the number of lines alone: 9 lines give (9 + 1) / 2 = 5. Widths are
        // checked against it line by line.
        d.n = static_cast<int>(lines.size() + 1) / 2;
    } else {
        const std::size_t width = trimTrailingBlanks(lines.front().text).size();
        if (!validLineCount(width)) return failure(TMessage(mgTfLineCount, lines.size()));
        const int n = static_cast<int>(width + 1) / 2;
        return failure(TMessage(mgTfLineCountOfSize, n, 2 * n - 1, lines.size()));
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int row = static_cast<int>(i / 2) + 1;
        TMessage error =
            i % 2 == 0 ? readCellLine(lines[i], row, d) : readMarkLine(lines[i], row, d);
        if (!error.empty()) return failure(std::move(error));
    }
    return success(d);
}

TParseResult parseGameId(const std::string& text) {
    std::string_view s = trimSpace(text);
    // Only counted here; the size itself is checked after the parameters and the colon, so their
    // faults are reported first.
    std::size_t digits = 0;
    while (digits < s.size() && std::isdigit(static_cast<unsigned char>(s[digits]))) ++digits;
    if (digits == 0) return failure(TMessage(mgTfSizeExpected));
    // Ids written by other programs carry parameters after the size: "d" and a
    // difficulty letter (nothing to us) and "a" for the adjacent variant.
    const std::size_t params = paramsEnd(s, digits);
    const std::string head(s.substr(0, params));
    if (params > digits) {
        const std::string_view letters = s.substr(digits, params - digits);
        bool adjacent = false;
        bool difficulty = false;
        for (std::size_t i = 0; i < letters.size(); ++i) {
            if (letters[i] == 'a' && !adjacent) {
                adjacent = true;
            } else if (letters[i] == 'd' && !difficulty && i + 1 < letters.size() &&
                       std::string_view("tekxr").find(letters[i + 1]) != std::string_view::npos) {
                difficulty = true;
                // Skips the difficulty letter, so that it is not read as a parameter. In "5de" the
                // 'd' takes the 'e' with it; "5d" alone or a second 'd' is refused.
                ++i;
            } else {
                return failure(TMessage(mgTfBadParameters, head));
            }
        }
        if (adjacent) return failure(TMessage(mgTfAdjacent, head));
    }
    // Tested before the colon, so that an id with a seed gets its own message and not "colon
    // expected".
    if (params < s.size() && s[params] == '#') return failure(TMessage(mgTfSeed, head));
    if (params == s.size() || s[params] != ':') return failure(TMessage(mgTfColonExpected));
    // One digit is enough for every size allowed, so "10" and "05" both fail here, and s[0] is the
    // whole size from here on.
    if (digits > 1 || s[0] - '0' < minSize || s[0] - '0' > maxSize)
        return failure(TMessage(mgTfBadSize, std::string(s.substr(0, digits))));
    TDraft d;
    d.n = s[0] - '0';
    s.remove_prefix(params + 1);
    // One comma at the end is allowed. Left in place, it would add an empty entry, making 26 for
    // size 5.
    if (!s.empty() && s.back() == ',') s.remove_suffix(1);

    std::vector<std::string_view> entries;
    std::size_t start = 0;
    while (true) {
        const auto comma = s.find(',', start);
        // When no comma is left, the length is npos and the entry runs to the end of the text.
        entries.push_back(s.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    const std::size_t cells = static_cast<std::size_t>(d.n) * static_cast<std::size_t>(d.n);
    // Empty text still yields one empty entry, so the message gives 0 for it. With the count
    // right, each index passed to readIdCell lies on the grid.
    if (entries.size() != cells)
        return failure(TMessage(mgTfCellCount, d.n, cells, s.empty() ? 0 : entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        TMessage error = readIdCell(entries[i], static_cast<int>(i) + 1, d);
        if (!error.empty()) return failure(std::move(error));
    }
    return success(d);
}

// Tests for digits, then optional lower-case letters, then ':' or '#'. In a well-formed picture a
// digit is followed by a mark, a blank or a line end, so it does not match. Accepting '#' sends an
// id with a seed to parseGameId, which explains why it is refused.
bool looksLikeGameId(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i])) ++i;
    std::size_t k = i;
    while (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]))) ++k;
    if (k == i) return false;
    k = paramsEnd(text, k);
    return k < text.size() && (text[k] == ':' || text[k] == '#');
}

TParseResult parsePuzzleText(const std::string& text) {
    return looksLikeGameId(text) ? parseGameId(text) : parseGridPicture(text);
}

std::string formatGridPicture(const TPuzzle& p) {
    const int n = p.gridSize;
    std::string out;
    std::string line;
    for (int row = 1; row <= n; ++row) {
        for (int col = 1; col <= n; ++col) {
            // Each cell adds one character and each gap another, a blank when it has no mark,
            // which keeps the columns where parseGridPicture looks for them.
            line += cellChar(p.cell(col, row));
            if (col < n) line += markGlyph(p.cell(col, row), drRight);
        }
        endLine(out, line);
        // No mark line follows the last row, so the text has the 2n - 1 lines the reader expects.
        if (row == n) break;
        for (int col = 1; col <= n; ++col) {
            line += markGlyph(p.cell(col, row), drDown);
            if (col < n) line += ' ';
        }
        endLine(out, line);
    }
    return out;
}

std::string formatGameId(const TPuzzle& p) {
    const int n = p.gridSize;
    std::string out = std::to_string(n) + ":";
    for (int row = 1; row <= n; ++row) {
        for (int col = 1; col <= n; ++col) {
            const TCell& c = p.cell(col, row);
            if (row > 1 || col > 1) out += ',';
            // The digit comes before the letters, as readIdCell needs it.
            out += c.number > emptyNumber ? static_cast<char>('0' + bitToNum(c.number)) : '0';
            // Each letter says this cell is the greater of the pair.
            for (const TDirection way : allDirections) {
                if (!hasNeighbour(n, col, row, way)) continue;
                const TMarkPlace place = markPlaceOf(col, row, way);
                const TRelation mark = axisMark(p.cell(place.col, place.row), place.axis);
                // The mark is looked at from both of its cells, but its tip matches the direction
                // from one of them, so each mark is written once, with the greater cell.
                if (isMark(mark) && markTip(place.axis, mark) == way) out += directions[way].letter;
            }
        }
    }
    return out;
}

} // namespace ordano
