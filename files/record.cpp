#include "record.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace ordano {

namespace {

constexpr int headerWords = 2;
constexpr std::uint32_t formatByte = 2; // byte 3 of word 1

// A word of the file, little-endian.
std::uint32_t loadWord(const unsigned char* b) {
    return std::uint32_t{b[0]} | (std::uint32_t{b[1]} << 8) | (std::uint32_t{b[2]} << 16) |
           (std::uint32_t{b[3]} << 24);
}

void storeWord(std::uint32_t w, unsigned char* b) {
    for (int k = 0; k < 4; ++k) b[k] = static_cast<unsigned char>(w >> (8 * k));
}

// The file ID as the first word reads it.
std::uint32_t fileIdWord() {
    return loadWord(reinterpret_cast<const unsigned char*>(fileID));
}

// A number set that a save writes into a cell: empty (1) or one bit in 1..n.
bool validNumber(std::uint32_t number, int n) {
    if (number == emptyNumber) return true;
    if ((number & (number - 1)) != 0) return false; // more than one bit
    return (number & fullSetFor(n)) != 0;
}

// Everything a save could have written, checked before anything changes.
bool validRecord(const TPuzzleRecord& rec) {
    const int n = static_cast<int>(rec[1] & 0xFF);
    if (n < minSize || n > maxSize) return false;
    const std::uint32_t full = fullSetFor(n);
    std::uint32_t rowSeen[maxSize + 1] = {};
    std::uint32_t colSeen[maxSize + 1] = {};
    for (int row = 1; row <= n; ++row) {
        for (int col = 1; col <= n; ++col) {
            const std::uint32_t w = rec[headerWords + (row - 1) * n + (col - 1)];
            if ((w >> 30) != 0) return false;
            const TCell c = unpackCell(w);
            if (!validNumber(c.number, n)) return false;
            if ((c.options & ~full) != 0) return false;
            if (c.rightMark > rlGreater || c.downMark > rlGreater || c.source > csComputer)
                return false;
            if ((col == n && c.rightMark != rlNone) || (row == n && c.downMark != rlNone))
                return false;
            if (c.isEmpty()) continue;
            // Placing a number clears its options; only GO leaves them.
            if (c.source != csComputer && c.options != 0) return false;
            if ((rowSeen[row] & c.number) != 0 || (colSeen[col] & c.number) != 0) return false;
            rowSeen[row] |= c.number;
            colSeen[col] |= c.number;
        }
    }
    // A save zeroes the whole record before it writes the cells.
    for (int i = headerWords + n * n; i < recordWords; ++i)
        if (rec[i] != 0) return false;
    return true;
}

bool writeAll(int fd, const unsigned char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t k = ::write(fd, data, size);
        if (k < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += k;
        size -= static_cast<std::size_t>(k);
    }
    return true;
}

// Reads up to size bytes; returns how many were read, or -1 on an error.
ssize_t readAll(int fd, unsigned char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t k = ::read(fd, data + done, size - done);
        if (k < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (k == 0) break;
        done += static_cast<std::size_t>(k);
    }
    return static_cast<ssize_t>(done);
}

std::string directoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Saving through a symbolic link replaces the file it points to, not the link.
std::string saveTarget(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return path;
    std::string target(resolved);
    std::free(resolved);
    return target;
}

mode_t newFileMode(const std::string& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    // umask can only be read by setting it; the program has one thread.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0644 & ~mask;
}

} // namespace

TMessage loadResultMessage(TLoadResult r) {
    switch (r) {
    case lrReadError: return TMessage(mgReadError);
    case lrNotFound: return TMessage(mgFileNotFound);
    case lrWrongId: return TMessage(mgWrongFileId);
    case lrInvalid: return TMessage(mgInvalidFile);
    case lrLoaded:
    case lrCancelled: break;
    }
    return {};
}

std::string loadResultText(TLoadResult r) {
    return loadResultMessage(r).english();
}

std::uint32_t packCell(const TCell& c) {
    return std::uint32_t{c.number} | (std::uint32_t{c.options} << 12) |
           (std::uint32_t{c.rightMark} << 24) | (std::uint32_t{c.downMark} << 26) |
           (std::uint32_t{c.source} << 28);
}

TCell unpackCell(std::uint32_t word) {
    TCell c;
    c.number = static_cast<TOptionSet>(word & 0xFFF);
    c.options = static_cast<TOptionSet>((word >> 12) & 0xFFF);
    c.rightMark = static_cast<TRelation>((word >> 24) & 3);
    c.downMark = static_cast<TRelation>((word >> 26) & 3);
    c.source = static_cast<TCellSource>((word >> 28) & 3);
    return c;
}

TPuzzleRecord buildRecord(const TPuzzle& p, std::uint8_t hintCount) {
    TPuzzleRecord rec{};
    rec[0] = fileIdWord();
    rec[1] = std::uint32_t{p.gridSize} | (std::uint32_t{hintCount} << 8) | (formatByte << 24);
    int i = headerWords;
    for (const TCellPos at : p.cells()) rec[i++] = packCell(p.cell(at));
    return rec;
}

TLoadResult unpackRecord(const TPuzzleRecord& rec, TPuzzle& p, std::uint8_t& hintCount) {
    if (rec[0] != fileIdWord()) return lrWrongId;
    if (!validRecord(rec)) return lrInvalid;
    const int n = static_cast<int>(rec[1] & 0xFF);
    p.setGridSize(n);
    int i = headerWords;
    for (const TCellPos at : p.cells()) p.cell(at) = unpackCell(rec[i++]);
    p.calcFreeSets(); // the options stay as stored
    hintCount = static_cast<std::uint8_t>((rec[1] >> 8) & 0xFF);
    return lrLoaded;
}

TLoadResult recordFromBytes(const unsigned char* bytes, std::size_t size, TPuzzleRecord& rec) {
    if (size < recordBytes) return lrReadError;
    for (int i = 0; i < recordWords; ++i) rec[i] = loadWord(bytes + 4 * i);
    return lrLoaded;
}

TRecordBytes recordToBytes(const TPuzzleRecord& rec) {
    TRecordBytes bytes;
    for (int i = 0; i < recordWords; ++i) storeWord(rec[i], bytes.data() + 4 * i);
    return bytes;
}

TLoadResult readRecordFile(const std::string& path, TPuzzleRecord& rec) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return (errno == ENOENT || errno == ENOTDIR) ? lrNotFound : lrReadError;
    // Not blocking: a named pipe given as a puzzle must not hang the program.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return lrReadError;
    ssize_t got = -1;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        TRecordBytes bytes;
        got = readAll(fd, bytes.data(), bytes.size());
        if (got == recordBytes) recordFromBytes(bytes.data(), bytes.size(), rec);
    }
    ::close(fd);
    return got == recordBytes ? lrLoaded : lrReadError;
}

TSaveResult writeRecordFile(const std::string& path, const TPuzzleRecord& rec) {
    const TRecordBytes bytes = recordToBytes(rec);

    const std::string target = saveTarget(path);
    const std::string dir = directoryOf(target);
    const auto slash = target.find_last_of('/');
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    if (base.empty()) return srWriteError;
    // The rename would replace a file that may not be written to; refuse as a
    // plain overwrite would.
    if (::access(target.c_str(), F_OK) == 0 && ::access(target.c_str(), W_OK) != 0)
        return srWriteError;

    // The temporary file sits beside the target so that the rename stays
    // within one file system and is atomic.
    std::string tmp = dir + "/." + base + ".XXXXXX";
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return srWriteError;

    bool ok = ::fchmod(fd, newFileMode(target)) == 0;
    ok = ok && writeAll(fd, bytes.data(), bytes.size());
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(tmp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(tmp.c_str());
        return srWriteError;
    }
    // Make the rename itself durable; the file is complete either way.
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return srSaved;
}

TBytesKind classifyBytes(const unsigned char* bytes, std::size_t size) {
    if (size == 0) return bkEmpty;
    const std::size_t idSize = sizeof fileID - 1;
    if (size >= idSize && std::equal(fileID, fileID + idSize, bytes))
        return size < recordBytes ? bkShortRecord : bkRecord;
    if (std::all_of(bytes, bytes + size, [](unsigned char ch) {
            return ch >= 0x20 || ch == '\t' || ch == '\n' || ch == '\r';
        }))
        return bkText;
    if (size >= recordBytes) {
        const std::uint32_t header = loadWord(bytes + 4);
        const std::uint32_t n = header & 0xFF;
        if (n >= minSize && n <= maxSize && (header >> 24) == formatByte) return bkOtherId;
    }
    return bkNotPuzzle;
}

std::string puzzleFileName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.size() <= 5) return "";
    return name.substr(0, name.size() - 5);
}

} // namespace ordano
