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

TParseResult failure(std::string message) {
    TParseResult r;
    r.message = std::move(message);
    return r;
}

TParseResult success(const TDraft& d) {
    TParseResult r;
    r.ok = true;
    r.puzzle = buildPuzzle(d);
    return r;
}

std::string charName(char ch) {
    const auto u = static_cast<unsigned char>(ch);
    if (ch == '\t') return "tab";
    if (u < 0x20 || u >= 0x7F) {
        static const char hex[] = "0123456789ABCDEF";
        return std::string("byte 0x") + hex[u >> 4] + hex[u & 15];
    }
    return std::string("'") + ch + "'";
}

std::string sizeText(int n) {
    return std::to_string(n) + " x " + std::to_string(n);
}

// The second occurrence of a number in its row or column, in reading order;
// empty when there is none up to (col, row).
std::string duplicateText(const TDraft& d, int col, int row) {
    const int v = d.number[col][row];
    for (int c = 1; c < col; ++c)
        if (d.number[c][row] == v)
            return std::to_string(v) + " twice in row " + rowLetter(row) + " (" + cellName(c, row) +
                   " and " + cellName(col, row) + ")";
    for (int r = 1; r < row; ++r)
        if (d.number[col][r] == v)
            return std::to_string(v) + " twice in column " + std::to_string(col) + " (" +
                   cellName(col, r) + " and " + cellName(col, row) + ")";
    return "";
}

bool isBlank(std::string_view line) {
    return line.find_first_not_of(' ') == std::string_view::npos;
}

std::string_view trimTrailingBlanks(std::string_view s) {
    const auto last = s.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view{} : s.substr(0, last + 1);
}

// ---- grid picture

struct TLine {
    int number; // 1-based line number in the text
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
        ++number;
        if (!(last && line.empty())) lines.push_back({number, line});
        if (last) break;
        start = end + 1;
    }
    while (!lines.empty() && isBlank(lines.back().text)) lines.pop_back();
    std::size_t first = 0;
    while (first < lines.size() && isBlank(lines[first].text)) ++first;
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(first));
    return lines;
}

std::string at(const TLine& line, std::size_t pos) {
    return "line " + std::to_string(line.number) + ", column " + std::to_string(pos + 1) + ": ";
}

bool validLineCount(std::size_t count) {
    return count % 2 == 1 && count >= 2 * minSize - 1 && count <= 2 * maxSize - 1;
}

// Returns the error text, empty when the line is good.
std::string readCellLine(const TLine& line, int row, TDraft& d) {
    const std::string_view s = trimTrailingBlanks(line.text);
    const std::size_t width = 2 * static_cast<std::size_t>(d.n) - 1;
    for (std::size_t pos = 0; pos < width; pos += 2) {
        const int col = static_cast<int>(pos / 2) + 1;
        if (pos >= s.size()) return at(line, pos) + "cell " + cellName(col, row) + " missing";
        const char ch = s[pos];
        if (ch >= '1' && ch <= '9') {
            const int v = ch - '0';
            if (v > d.n)
                return at(line, pos) + std::to_string(v) + " is too large for a " + sizeText(d.n) +
                       " grid";
            d.number[col][row] = v;
            const std::string dup = duplicateText(d, col, row);
            if (!dup.empty()) return at(line, pos) + dup;
        } else if (ch != '.') {
            return at(line, pos) + "bad character " + charName(ch) + " (a cell is '1' to '" +
                   std::to_string(d.n) + "' or '.')";
        }
        if (pos + 1 >= width || pos + 1 >= s.size()) continue;
        const char mark = s[pos + 1];
        if (mark == ' ') continue;
        const std::optional<TDirection> tip = directionOfGlyph(mark);
        if (!tip || directions[*tip].dcol == 0)
            return at(line, pos + 1) + "bad character " + charName(mark) +
                   " (between cells: ' ', '<' or '>')";
        d.rightMark[col][row] = markPointing(drRight, *tip);
    }
    if (s.size() > width) {
        const std::size_t pos = s.find_first_not_of(' ', width); // s ends in a non-blank
        const char ch = s[pos];
        if (ch == '<' || ch == '>')
            return at(line, pos) + "mark " + charName(ch) + " after the last column";
        return at(line, pos) + charName(ch) + " after the last cell";
    }
    return "";
}

std::string readMarkLine(const TLine& line, int row, TDraft& d) {
    const std::string_view s = trimTrailingBlanks(line.text);
    const std::size_t width = 2 * static_cast<std::size_t>(d.n) - 1;
    for (std::size_t pos = 0; pos < s.size(); ++pos) {
        const char ch = s[pos];
        if (ch == ' ') continue;
        if (pos >= width) return at(line, pos) + charName(ch) + " after the last column";
        if (pos % 2 == 1)
            return at(line, pos) + "bad character " + charName(ch) + " (blank between marks)";
        const int col = static_cast<int>(pos / 2) + 1;
        const std::optional<TDirection> tip = directionOfGlyph(ch);
        if (!tip || directions[*tip].drow == 0)
            return at(line, pos) + "bad character " + charName(ch) + " (a mark is '^' or 'v')";
        d.downMark[col][row] = markPointing(drDown, *tip);
    }
    return "";
}

// ---- game id

bool isSpace(char ch) {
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
    if (mark != rlNone && mark != value) return false;
    mark = value;
    return true;
}

std::string readIdCell(std::string_view entry, int index, TDraft& d) {
    const int n = d.n;
    const int col = (index - 1) % n + 1;
    const int row = (index - 1) / n + 1;
    const std::string where = "cell " + std::to_string(index) + " (" + cellName(col, row) + "): ";
    if (entry.empty()) return where + "number missing";
    const char first = entry.front();
    if (first < '0' || first > '9') return where + "number expected, found " + charName(first);
    const int v = first - '0';
    if (v > n) return where + std::to_string(v) + " is too large for a " + sizeText(n) + " grid";
    d.number[col][row] = v;
    for (const char ch : entry.substr(1)) {
        const std::optional<TDirection> way = directionOfLetter(ch);
        if (!way) return where + "bad character " + charName(ch) + " (marks are U, R, D and L)";
        // The letter says this cell is the greater: the mark points at the neighbour.
        if (!hasNeighbour(n, col, row, *way)) return where + ch + " points off the grid";
        const TDirectionInfo& i = directions[*way];
        const TMarkPlace place = markPlaceOf(col, row, *way);
        if (!setMark(d.mark(place), markPointing(place.axis, *way)))
            return where + ch + " contradicts " + directions[i.opposite].letter + " of " +
                   cellName(col + i.dcol, row + i.drow);
    }
    if (v != 0) {
        const std::string dup = duplicateText(d, col, row);
        if (!dup.empty()) return where + dup;
    }
    return "";
}

char cellChar(const TCell& c) {
    const int v = c.number > emptyNumber ? bitToNum(c.number) : 0;
    return v == 0 ? '.' : static_cast<char>('0' + v);
}

// The picture's character for a cell's mark on axis.
char markGlyph(const TCell& c, TDirection axis) {
    const TRelation mark = axisMark(c, axis);
    return isMark(mark) ? directions[markTip(axis, mark)].glyph : ' ';
}

void endLine(std::string& out, std::string& line) {
    out += trimTrailingBlanks(line);
    out += '\n';
    line.clear();
}

} // namespace

TParseResult parseGridPicture(const std::string& text) {
    const std::vector<TLine> lines = pictureLines(text);
    if (lines.empty()) return failure("no grid picture: the text is empty");
    TDraft d;
    if (validLineCount(lines.size())) {
        d.n = static_cast<int>(lines.size() + 1) / 2;
    } else {
        const std::size_t width = trimTrailingBlanks(lines.front().text).size();
        if (!validLineCount(width))
            return failure("a grid picture has 2N-1 lines for N from 4 to 9, found " +
                           std::to_string(lines.size()));
        const int n = static_cast<int>(width + 1) / 2;
        return failure("a " + sizeText(n) + " grid picture has " + std::to_string(2 * n - 1) +
                       " lines, found " + std::to_string(lines.size()));
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int row = static_cast<int>(i / 2) + 1;
        const std::string error =
            i % 2 == 0 ? readCellLine(lines[i], row, d) : readMarkLine(lines[i], row, d);
        if (!error.empty()) return failure(error);
    }
    return success(d);
}

TParseResult parseGameId(const std::string& text) {
    std::string_view s = trimSpace(text);
    std::size_t digits = 0;
    while (digits < s.size() && std::isdigit(static_cast<unsigned char>(s[digits]))) ++digits;
    if (digits == 0) return failure("game id: size expected at the start, as in 5:");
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
                ++i;
            } else {
                return failure("game id: '" + head +
                               "' is not a size with parameters (as in 5de:)");
            }
        }
        if (adjacent)
            return failure("game id: '" + head +
                           "' is the adjacent variant, another puzzle (its marks are not < or >)");
    }
    if (params < s.size() && s[params] == '#')
        return failure("game id: '" + head +
                       "#' starts a random seed, not a puzzle; give the game id ('" + head +
                       ":' and the cells)");
    if (params == s.size() || s[params] != ':')
        return failure("game id: ':' expected after the size");
    if (digits > 1 || s[0] - '0' < minSize || s[0] - '0' > maxSize)
        return failure("game id: size " + std::string(s.substr(0, digits)) + " is not 4 to 9");
    TDraft d;
    d.n = s[0] - '0';
    s.remove_prefix(params + 1);
    if (!s.empty() && s.back() == ',') s.remove_suffix(1);

    std::vector<std::string_view> entries;
    std::size_t start = 0;
    while (true) {
        const auto comma = s.find(',', start);
        entries.push_back(s.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    const std::size_t cells = static_cast<std::size_t>(d.n) * static_cast<std::size_t>(d.n);
    if (entries.size() != cells)
        return failure("a " + sizeText(d.n) + " game id has " + std::to_string(cells) +
                       " cells, found " + std::to_string(s.empty() ? 0 : entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string error = readIdCell(entries[i], static_cast<int>(i) + 1, d);
        if (!error.empty()) return failure(error);
    }
    return success(d);
}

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
            line += cellChar(p.cell(col, row));
            if (col < n) line += markGlyph(p.cell(col, row), drRight);
        }
        endLine(out, line);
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
            out += c.number > emptyNumber ? static_cast<char>('0' + bitToNum(c.number)) : '0';
            // Each letter says this cell is the greater of the pair.
            for (const TDirection way : allDirections) {
                if (!hasNeighbour(n, col, row, way)) continue;
                const TMarkPlace place = markPlaceOf(col, row, way);
                const TRelation mark = axisMark(p.cell(place.col, place.row), place.axis);
                if (isMark(mark) && markTip(place.axis, mark) == way) out += directions[way].letter;
            }
        }
    }
    return out;
}

} // namespace ordano
