// What the rules' files share, for them alone: the inequality kernel, the
// places of the numbers, one rule's search on the context's board, the
// trials' memory and the words of the findings' messages.
#pragma once

#include "bits.h"
#include "board.h"
#include "message.h"
#include "rules.h"

#include <array>
#include <bitset>
#include <string>
#include <vector>

namespace ordano {

// ---- the six

// smaller < greater: the numbers each cannot hold, given the other.
struct TTrim {
    TOptionSet smaller, greater;
};
inline TTrim compareTrimOf(TOptionSet smaller, TOptionSet greater, int n) {
    const TOptionSet full = fullSetFor(n);
    return {static_cast<TOptionSet>(smaller & full & ~belowMax(greater, n)),
            static_cast<TOptionSet>(greater & full & ~aboveMin(smaller, n))};
}

// A cell between two open neighbours of its line, smaller (greater) than
// both, every such cell at once (rule_compare.cpp).
bool betweenPass(TBoard& b);

// ---- the rules behind the six

// Where each number is open in each line: [line][number], bit p for the
// line's p-th cell.
using TPlaces = std::array<std::array<unsigned, 10>, maxLineCount>;

inline TPlaces placesOf(const TBoard& b) {
    const TShape& s = *b.s;
    TPlaces places{};
    for (int r = 0; r < s.n; ++r)
        for (int c = 0; c < s.n; ++c)
            for (unsigned x = b.v[s.lineCell(r, c)]; x; x &= x - 1) {
                places[static_cast<std::size_t>(r)][bits::lowest(x)] |= 1u << c;
                places[static_cast<std::size_t>(s.n + c)][bits::lowest(x)] |= 1u << r;
            }
    return places;
}

// What the trials play after each supposition, each rule taking every
// finding at once; places: the board's as the rule starts.
bool cutLineMarks(TBoard& b);
bool cutNumberMarks(TBoard& b, const TPlaces& places);
// On a board the six have run on (rule_positional_set.cpp says why).
bool cutSmallPositionalSets(TBoard& b, TPlaces places);

// One rule on the context's board, as the table calls it: the rule fills
// out with its first finding and returns true, or finds nothing.
template <bool (*rule)(TBoard&, THintFinding*)> THintFinding findOn(TRuleContext& context) {
    TBoard b = boardOf(context.puzzle, context.shape());
    THintFinding f;
    return rule(b, &f) ? f : THintFinding{};
}

using TValues = std::array<TOptionSet, cellCount>;

// What the rules up to the positional sets left after each supposition
// (cell, number) of one board that did not break it. A board with fewer
// options starts the same supposition from there: what followed from it
// still follows, and a board that already holds all of it cannot break.
struct TTrials {
    std::vector<TValues> after; // by slot, sized on the first trial
    std::bitset<cellCount * 9> known;
    bool filled = false; // every supposition of the board tried
    // Suppositions played by the search, up to limit: one count for the
    // copies that deep trials make.
    long* played = nullptr;
    long limit = maxSuppositions;
};

// ---- the words of the findings

std::string nameOf(TCellPos p);
// "row B", "column 3".
TMessage lineName(TGridLine l);
TMessage cellList(const std::vector<TCellPos>& cells);
// "B3 is 4".
TMessage cellIs(TCellPos p, int n);

} // namespace ordano
