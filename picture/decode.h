// From the bytes of a picture file to a grey image, refusing what cannot be
// decoded in bounded time and memory.
#pragma once

#include "picture.h"

#include <opencv2/core.hpp>

#include <string>

namespace ordano {

struct TDecoded {
    TPictureStatus status = TPictureStatus::notPicture;
    std::string error; // the English of why
    TMessage why;
    cv::Mat gray; // CV_8U
};

TDecoded decodeGray(const unsigned char* data, std::size_t size);

} // namespace ordano
