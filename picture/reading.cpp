// What a reading says, apart from the reader itself: ordano-cli shows
// readings without OpenCV (its reader runs as a program of its own).
#include "picture.h"

#include <algorithm>

namespace ordano {

std::string TPlace::name() const {
    return message().english();
}

TMessage TPlace::message() const {
    if (kind == cell) return TMessage::verbatim(cellName(at.col, at.row));
    const TCellPos next =
        kind == rightSign ? TCellPos{at.col + 1, at.row} : TCellPos{at.col, at.row + 1};
    return TMessage(mgSignBetween, cellName(at.col, at.row), cellName(next.col, next.row));
}

std::string TPictureReading::doubtfulText() const {
    std::string text;
    for (const TPlace& p : doubtful) text += (text.empty() ? "" : ", ") + p.name();
    return text;
}

TMessage TPictureReading::leftOut() const {
    std::vector<TMessage> said;
    if (handwritten == 1) said.push_back(TMessage(mgOneHandwrittenLeftOut));
    if (handwritten > 1) said.push_back(TMessage(mgHandwrittenLeftOut, handwritten));
    if (pencil) said.push_back(TMessage(mgPencilLeftOut));
    return said.empty() ? TMessage() : commaList(said);
}

bool looksLikePicture(const unsigned char* d, std::size_t n) {
    static const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const bool isPng = n >= 8 && std::equal(png, png + 8, d);
    const bool isJpeg = n >= 3 && d[0] == 0xff && d[1] == 0xd8 && d[2] == 0xff;
    return isPng || isJpeg;
}

} // namespace ordano
