// The words of every finding, written once.
#include "message.h"
#include "puzzle.h"

#include <vector>

namespace ordano {

namespace {

std::string name(TCellPos p) {
    return cellName(p.col, p.row);
}

// Row indices count from 1, as the finders set them, and go through rowLetter; a column keeps its
// number.
TMessage lineName(TGridLine l) {
    return l.isRow ? TMessage(mgRow, std::string(1, rowLetter(l.index)))
                   : TMessage(mgColumn, l.index);
}

// Keeps the order in which the rule pushed the cells, so the text lists them as the finding does.
TMessage cellList(const std::vector<TCellPos>& cells) {
    std::vector<TMessage> items;
    for (const TCellPos p : cells) items.push_back(TMessage::verbatim(name(p)));
    return listMessage(items);
}

TMessage cellIs(TCellPos p, int n) {
    return TMessage(mgCellIs, name(p), n);
}

} // namespace

// Each case reads only the fields its rule fills; the others still hold their defaults and mean
// nothing for that code.
TMessage hintMessage(const THintFinding& f) {
    switch (f.code) {
    case hkNone: return TMessage(mgNoHints);
    case hkRowCompare: return TMessage(mgRowCompare, name(f.cell));
    case hkColCompare: return TMessage(mgColCompare, name(f.cell));
    case hkRowCompare2: return TMessage(mgRowCompare2, name(f.cell));
    case hkColCompare2: return TMessage(mgColCompare2, name(f.cell));
    case hkRowSubset:
    case hkColSubset:
        // findSubset sets single to 1 for sets of one cell and 2 for sets of n - 1, if a number
        // could be named. On a 6 x 6 grid size 5 gives 2, while sizes 2 to 4 leave it 0 and name
        // no cell.
        return TMessage(mgColon, lineName(f.line),
                        f.single == 1   ? TMessage(mgSingleOptionCell, name(f.cell), f.number)
                        : f.single == 2 ? TMessage(mgSingleCellForOption, name(f.cell), f.number)
                                        : TMessage(mgFullOptionCells));
    // above means f.cell is greater than the whole group, and number is the bound. Above two cells
    // that share options 2, 3 and 5, the bound is 3, so the cell loses everything up to 3.
    case hkLineMarks:
        return TMessage(f.above ? mgLineMarksAbove : mgLineMarksBelow, name(f.cell),
                        cellList(f.group), lineName(f.line), f.number);
    // Here above compares f.cell with the number itself, whose places in the line are the group.
    // If all places of 4 are greater than the cell, above is false and the cell loses 4 and up.
    case hkNumberMarks:
        return TMessage(f.above ? mgNumberMarksAbove : mgNumberMarksBelow, lineName(f.line),
                        f.number, cellList(f.group), name(f.cell));
    case hkPositionalSet: {
        auto letters = [](const std::vector<int>& ls) {
            std::vector<TMessage> items;
            for (const int l : ls)
                items.push_back(TMessage::verbatim(std::string(1, rowLetter(l))));
            return listMessage(items);
        };
        auto numbers = [](const std::vector<int>& ns) {
            std::vector<TMessage> items;
            for (const int n : ns) items.push_back(TMessage::verbatim(std::to_string(n)));
            return listMessage(items);
        };
        // Lines and places swap roles: for rows the lines are letters and the places column
        // numbers, for columns the reverse.
        return f.line.isRow
                   ? TMessage(mgPositionalRows, f.number, letters(f.lines), numbers(f.places))
                   : TMessage(mgPositionalColumns, f.number, numbers(f.lines), letters(f.places));
    }
    case hkForcingChain: {
        // The supposition, then every cell that follows but the last, left empty.
        std::vector<TMessage> steps{cellIs(f.cell, f.number)};
        // Written as q + 1 < size because size() - 1 would wrap around on an empty chain.
        for (std::size_t q = 0; q + 1 < f.chain.size(); ++q)
            steps.push_back(cellIs(f.chain[q].cell, f.chain[q].number));
        return TMessage(mgForcingChain, commaList(steps),
                        f.chain.empty() ? std::string() : name(f.chain.back().cell), name(f.cell),
                        f.number);
    }
    case hkChainEnds: {
        // chain: the first cell with its other number, then the cells after it.
        std::vector<TMessage> steps;
        if (!f.chain.empty())
            steps.push_back(TMessage::verbatim(std::to_string(f.chain.front().number)));
        for (std::size_t q = 1; q < f.chain.size(); ++q)
            steps.push_back(cellIs(f.chain[q].cell, f.chain[q].number));
        // Only a group of exactly one cell takes the singular form; an empty one goes with the
        // many.
        return TMessage(f.group.size() == 1 ? mgChainEnds : mgChainEndsMany, name(f.cell), f.number,
                        listMessage(steps),
                        f.chain.empty() ? std::string() : name(f.chain.back().cell),
                        cellList(f.group));
    }
    case hkLastResort: return TMessage(mgLastResort, name(f.cell), f.number);
    case hkTrial:
    case hkDeepTrial: {
        // An emptied cell is named before a number without a place; f.line is read only for the
        // latter, and brokenNumber 0 means there is none.
        const TMessage broken = f.brokenCell ? TMessage(mgNoOptionLeft, name(*f.brokenCell))
                                : f.brokenNumber
                                    ? TMessage(mgNoPlaceFor, lineName(f.line), f.brokenNumber)
                                    : TMessage();
        return TMessage(f.code == hkDeepTrial ? mgDeepTrial : mgTrial, name(f.cell), f.number,
                        broken);
    }
    }
    return TMessage(mgNoHints);
}

std::string hintText(const THintFinding& f) {
    return hintMessage(f).english();
}

// Every code but the two subset ones gets mgOptionsDeleted, hkNone included.
TMessage appliedMessage(THintCode code) {
    return TMessage(code == hkRowSubset || code == hkColSubset ? mgHintsProcessed
                                                               : mgOptionsDeleted);
}

std::string appliedText(THintCode code) {
    return appliedMessage(code).english();
}

} // namespace ordano
