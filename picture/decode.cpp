#include "decode.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>
#include <png.h>

namespace ordano {
namespace {

std::uint32_t bigEndian(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

bool isPng(const unsigned char* d, std::size_t n) {
    static const unsigned char magic[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return n >= 8 && std::equal(magic, magic + 8, d);
}

// Walks a JPEG's marker segments up to its picture data: visit(marker, at,
// length) for each, at the place of its marker, with the length its header
// gives (at least 2, within the bytes). Stops when visit returns true, at
// the picture data, or at the first damage.
template <class F> void jpegSegments(const unsigned char* d, std::size_t n, F&& visit) {
    std::size_t at = 2;
    while (at + 4 <= n) {
        if (d[at] != 0xff) return;
        const unsigned char marker = d[at + 1];
        if (marker == 0xff) {
            ++at;
            continue;
        }
        if (marker == 0xd8 || (marker >= 0xd0 && marker <= 0xd7) || marker == 0x01) {
            at += 2;
            continue;
        }
        if (marker == 0xda || marker == 0xd9) return;
        const std::size_t length = bigEndian(d + at + 2, 2);
        if (length < 2 || length > n - at - 2) return;
        if (visit(marker, at, length)) return;
        at += 2 + length;
    }
}

// The size a JPEG's frame header gives; false when there is none.
bool jpegSize(const unsigned char* d, std::size_t n, long long& w, long long& h) {
    bool found = false;
    jpegSegments(d, n, [&](unsigned char marker, std::size_t at, std::size_t length) {
        const bool frame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (!frame) return false;
        if (length >= 7) {
            h = bigEndian(d + at + 5, 2);
            w = bigEndian(d + at + 7, 2);
            found = true;
        }
        return true;
    });
    return found;
}

// The orientation tag (1 to 8) of the first directory of an Exif block's
// TIFF data; 0 when there is none. Every offset is checked against the block.
int tiffOrientation(const unsigned char* t, std::size_t n) {
    if (n < 8 || t[0] != t[1] || (t[0] != 'I' && t[0] != 'M')) return 0;
    const bool little = t[0] == 'I';
    const auto get = [t, little](std::size_t at, int bytes) {
        std::uint32_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v = little ? v | std::uint32_t(t[at + std::size_t(i)]) << (8 * i)
                       : (v << 8) | t[at + std::size_t(i)];
        return v;
    };
    if (get(2, 2) != 42) return 0;
    const std::size_t directory = get(4, 4);
    if (directory < 8 || directory > n - 2) return 0;
    // A directory that runs past the block is no directory.
    const std::size_t entries = get(directory, 2);
    if (entries > (n - directory - 2) / 12) return 0;
    for (std::size_t i = 0; i < entries; ++i) {
        const std::size_t e = directory + 2 + 12 * i;
        if (get(e, 2) != 0x0112) continue;
        // A short, as the format has it; some writers give a long.
        const std::uint32_t type = get(e + 2, 2), count = get(e + 4, 4);
        const std::uint32_t v = type == 3 ? get(e + 8, 2) : type == 4 ? get(e + 8, 4) : 0;
        return count >= 1 && v >= 1 && v <= 8 ? int(v) : 0;
    }
    return 0;
}

// How a JPEG's pixels are to be turned or mirrored for the picture to stand
// as it was taken: the Exif orientation, 1 (as stored) when it has none.
int jpegOrientation(const unsigned char* d, std::size_t n) {
    int orientation = 1;
    jpegSegments(d, n, [&](unsigned char marker, std::size_t at, std::size_t length) {
        static const char exif[] = {'E', 'x', 'i', 'f', 0, 0};
        if (marker != 0xe1 || length < 2 + sizeof exif ||
            std::memcmp(d + at + 4, exif, sizeof exif) != 0)
            return false;
        const int o = tiffOrientation(d + at + 4 + sizeof exif, length - 2 - sizeof exif);
        if (o != 0) orientation = o;
        return o != 0;
    });
    return orientation;
}

// The stored pixels turned and mirrored as the orientation says.
cv::Mat oriented(const cv::Mat& stored, int orientation) {
    cv::Mat out;
    switch (orientation) {
    case 2: cv::flip(stored, out, 1); break;
    case 3: cv::flip(stored, out, -1); break;
    case 4: cv::flip(stored, out, 0); break;
    case 5: cv::transpose(stored, out); break;
    case 6:
        cv::transpose(stored, out);
        cv::flip(out, out, 1);
        break;
    case 7:
        cv::transpose(stored, out);
        cv::flip(out, out, -1);
        break;
    case 8:
        cv::transpose(stored, out);
        cv::flip(out, out, 0);
        break;
    default: out = stored;
    }
    return out;
}

// A JPEG ends with its end marker, a PNG with its end chunk (a few bytes of
// padding after them are common).
bool cutShort(const unsigned char* d, std::size_t n, bool png) {
    const std::size_t from = n > 64 ? n - 64 : 0;
    for (std::size_t i = n; i-- > from + 1;) {
        if (png ? (i + 5 <= n && i >= 3 && d[i - 3] == 'I' && d[i - 2] == 'E' && d[i - 1] == 'N' &&
                   d[i] == 'D')
                : (d[i - 1] == 0xff && d[i] == 0xd9))
            return false;
    }
    return true;
}

struct TJpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    bool warned = false;
};

void jpegFail(j_common_ptr info) {
    std::longjmp(reinterpret_cast<TJpegError*>(info->err)->jump, 1);
}

// libjpeg warns of a damaged or short file and goes on with grey; such a
// picture is refused instead, and nothing is written to standard error.
void jpegMessage(j_common_ptr info, int level) {
    if (level < 0) reinterpret_cast<TJpegError*>(info->err)->warned = true;
}

void jpegQuiet(j_common_ptr) {}

// Decodes at 1/scale of the size, grey.
bool decodeJpeg(const unsigned char* d, std::size_t n, int scale, cv::Mat& gray) {
    jpeg_decompress_struct info{};
    TJpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegFail;
    error.manager.emit_message = jpegMessage;
    error.manager.output_message = jpegQuiet;
    // Only plain data lives across the jump: the Mat is made after it. The
    // buffer is volatile, or the jump may come back to its value at setjmp.
    unsigned char* volatile rows = nullptr;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        std::free(rows);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, d, static_cast<unsigned long>(n));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_GRAYSCALE;
    info.scale_num = 1;
    info.scale_denom = static_cast<unsigned>(scale);
    jpeg_start_decompress(&info);
    const std::size_t w = info.output_width, h = info.output_height;
    rows = static_cast<unsigned char*>(std::malloc(w * h));
    if (rows == nullptr) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // A damaged file is refused at its first warning: the rest of a large
    // picture would only be decoded to grey and thrown away.
    while (info.output_scanline < info.output_height && !error.warned) {
        unsigned char* row = rows + std::size_t(info.output_scanline) * w;
        jpeg_read_scanlines(&info, &row, 1);
    }
    if (!error.warned) jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    const bool ok = !error.warned && w > 0 && h > 0;
    if (ok) cv::Mat(static_cast<int>(h), static_cast<int>(w), CV_8U, rows).copyTo(gray);
    std::free(rows);
    return ok;
}

bool decodePng(const unsigned char* d, std::size_t n, cv::Mat& gray) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, d, n)) return false;
    // Transparent pixels over white, as a page shows them.
    image.format = PNG_FORMAT_GRAY;
    gray.create(static_cast<int>(image.height), static_cast<int>(image.width), CV_8U);
    png_color white{255, 255, 255};
    if (!png_image_finish_read(&image, &white, gray.data, static_cast<png_int_32>(gray.step),
                               nullptr)) {
        png_image_free(&image);
        gray.release();
        return false;
    }
    return true;
}

} // namespace

TDecoded decodeGray(const unsigned char* d, std::size_t n) {
    TDecoded out;
    if (!looksLikePicture(d, n)) {
        out.why = TMessage(mgNotAPicture);
        out.error = out.why.english();
        return out;
    }
    const bool png = isPng(d, n);
    long long w = 0, h = 0;
    if (png && n >= 24) {
        w = bigEndian(d + 16, 4);
        h = bigEndian(d + 20, 4);
    } else if (!png && !jpegSize(d, n, w, h)) {
        w = h = 0;
    }
    if (n < 24 || cutShort(d, n, png)) {
        out.why = TMessage(mgNotAPictureCutShort);
        out.error = out.why.english();
        return out;
    }
    // A PNG's sides stop below 2^31.
    if (w <= 0 || h <= 0 || w > INT32_MAX || h > INT32_MAX) {
        out.why = TMessage(mgNotAPicture);
        out.error = out.why.english();
        return out;
    }
    int scale = 1;
    if (w * h > maxPicturePixels) {
        // libjpeg decodes at an eighth of the size for little more than the
        // cost of reading the file.
        while (scale < 8 && (w / scale) * (h / scale) > maxPicturePixels) scale *= 2;
        if (png || (w / scale) * (h / scale) > maxPicturePixels) {
            out.status = TPictureStatus::tooLarge;
            out.why = TMessage(mgPictureTooLarge, w, h);
            out.error = out.why.english();
            return out;
        }
    }
    const bool ok = png ? decodePng(d, n, out.gray) : decodeJpeg(d, n, scale, out.gray);
    if (!ok || out.gray.empty()) {
        out.gray.release();
        out.why = TMessage(mgNotAPicture);
        out.error = out.why.english();
        return out;
    }
    // At whatever scale it was decoded.
    if (!png) out.gray = oriented(out.gray, jpegOrientation(d, n));
    out.status = TPictureStatus::read;
    return out;
}

} // namespace ordano
