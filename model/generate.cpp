#include "generate.h"

namespace ordano {

// Placeholder until the generator lands.
TGenerated generatePuzzle(int, int, std::uint64_t, const std::atomic<bool>*,
                          const TGenerateProgress&) {
    return {false, TPuzzle{}, "not built yet", 0};
}

std::uint64_t seriesSeed(std::uint64_t seed, int index) {
    return seed + static_cast<std::uint64_t>(index);
}

} // namespace ordano
