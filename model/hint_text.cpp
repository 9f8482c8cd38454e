// The words of every finding, written once.
#include "puzzle.h"

#include <vector>

namespace ordano {

namespace {

std::string name(TCellPos p) {
    return cellName(p.col, p.row);
}

std::string lineName(TGridLine l) {
    return l.isRow ? "row " + std::string(1, rowLetter(l.index))
                   : "column " + std::to_string(l.index);
}

// "A", "A and B", "A, B and C".
template <class List, class Name> std::string listOf(const List& list, Name word) {
    std::string t;
    for (std::size_t i = 0; i < list.size(); ++i)
        t += (i == 0 ? "" : i + 1 == list.size() ? " and " : ", ") + word(list[i]);
    return t;
}

std::string num(int n) {
    return std::to_string(n);
}

} // namespace

std::string hintText(const THintFinding& f) {
    switch (f.code) {
    case hkNone: return "no hints";
    case hkRowCompare: return name(f.cell) + " (< , >) row compare";
    case hkColCompare: return name(f.cell) + " (< , >) column compare";
    case hkRowCompare2: return name(f.cell) + " (<> , ><) row compare";
    case hkColCompare2: return name(f.cell) + " (<> , ><) column compare";
    case hkRowSubset:
    case hkColSubset:
        return lineName(f.line) + ": " +
               (f.single == 1   ? name(f.cell) + " single option cell (" + num(f.number) + ")"
                : f.single == 2 ? name(f.cell) + " single cell for option (" + num(f.number) + ")"
                                : "full option cells");
    case hkLineMarks:
        return name(f.cell) + " line marks: " + listOf(f.group, name) + " of " + lineName(f.line) +
               " are " + (f.above ? "smaller" : "greater") + ", so " + name(f.cell) + " is " +
               (f.above ? "above " : "below ") + num(f.number);
    case hkNumberMarks:
        return lineName(f.line) + ": " + num(f.number) + " only in " + listOf(f.group, name) +
               ", all " + (f.above ? "smaller" : "greater") + " than " + name(f.cell) + ", so " +
               name(f.cell) + " is " + (f.above ? "above " : "below ") + num(f.number) +
               " (number marks)";
    case hkPositionalSet: {
        auto letter = [](int l) { return std::string(1, rowLetter(l)); };
        return "positional set: " + num(f.number) + " in " +
               (f.line.isRow ? "rows " + listOf(f.lines, letter) + " only in columns " +
                                   listOf(f.places, num)
                             : "columns " + listOf(f.lines, num) + " only in rows " +
                                   listOf(f.places, letter));
    }
    case hkForcingChain: {
        std::string steps;
        for (std::size_t q = 0; q + 1 < f.chain.size(); ++q)
            steps += ", " + name(f.chain[q].cell) + " is " + num(f.chain[q].number);
        return "chain: if " + name(f.cell) + " is " + num(f.number) + steps + " and " +
               name(f.chain.back().cell) + " loses its last option; so " + name(f.cell) +
               " is not " + num(f.number);
    }
    case hkChainEnds: {
        // chain: the first cell with its other number, then the cells after it.
        std::string steps;
        for (std::size_t q = 1; q < f.chain.size(); ++q)
            steps += (q + 1 == f.chain.size() ? " and " : ", ") + name(f.chain[q].cell) + " is " +
                     num(f.chain[q].number);
        return "chain ends: if " + name(f.cell) + " is not " + num(f.number) + " it is " +
               num(f.chain.front().number) + steps + "; so " + name(f.cell) + " or " +
               name(f.chain.back().cell) + " is " + num(f.number) + ", and " +
               listOf(f.group, name) + ", in line with both, " +
               (f.group.size() == 1 ? "is" : "are") + " not " + num(f.number);
    }
    case hkLastResort:
        return "last resort: no rule gets further here, so the puzzle's one solution is looked "
               "up: " +
               name(f.cell) + " is " + num(f.number);
    case hkTrial:
    case hkDeepTrial: {
        const std::string broken =
            f.brokenCell     ? name(*f.brokenCell) + " has no option left"
            : f.brokenNumber ? lineName(f.line) + " has no place for " + num(f.brokenNumber)
                             : "";
        return "suppose " + name(f.cell) + " = " + num(f.number) +
               (f.code == hkDeepTrial ? " and try each option again inside: then " : ": then ") +
               broken + "; " + num(f.number) + " leaves " + name(f.cell);
    }
    }
    return "no hints";
}

} // namespace ordano
