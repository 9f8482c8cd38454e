// ordano-read-picture: the picture reader for ordano-cli (pictureprogram.h).
// The picture's bytes on standard input, the reading on standard output.
#include "pictureprogram.h"

#include <cerrno>
#include <cstdio>
#include <exception>
#include <string>
#include <unistd.h>

int main() {
    std::string bytes;
    char buffer[1 << 16];
    while (true) {
        const ssize_t got = ::read(0, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return 1;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    try {
        const std::string text = ordano::formatReading(ordano::readPicture(
            reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
        return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
                       std::fflush(stdout) == 0
                   ? 0
                   : 1;
    } catch (const std::exception&) {
        return 1;
    }
}
