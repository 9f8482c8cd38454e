/*
 * Has a picture read by a separate program and turns its answer into a TPictureReading.
 * readPictureWithProgram puts the picture into a file in memory, run() starts the program with
 * that file as standard input and a second one as standard output and waits for its end, and
 * parseReading then reads the second file. formatReading writes the same line format that
 * parseReading accepts, and both use the name tables below, so a change to one side needs the
 * other. On failure the caller gets a reading with an error text.
 */
#include "pictureprogram.h"

#include "textformat.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

namespace ordano {
namespace {

// These words are part of the format: nameOf writes them and valueOf reads them back. A value
// without an entry is written as "?", which valueOf refuses.
constexpr std::pair<TPictureStatus, const char*> statusNames[] = {
    {TPictureStatus::read, "read"},
    {TPictureStatus::notPicture, "not-picture"},
    {TPictureStatus::noPuzzle, "no-puzzle"},
    {TPictureStatus::tooLarge, "too-large"},
};
constexpr std::pair<TPlace::TKind, const char*> placeNames[] = {
    {TPlace::cell, "cell"}, {TPlace::rightSign, "right"}, {TPlace::downSign, "down"}};
constexpr std::pair<TVerdict, const char*> verdictNames[] = {
    {vdOneSolution, "one"}, {vdNoSolution, "none"}, {vdSeveral, "several"}};

template <typename T, std::size_t N>
const char* nameOf(const std::pair<T, const char*> (&names)[N], T value) {
    for (const auto& [v, name] : names)
        if (v == value) return name;
    return "?";
}

// Leaves value as it was when the name is unknown.
template <typename T, std::size_t N>
bool valueOf(const std::pair<T, const char*> (&names)[N], const std::string& name, T& value) {
    for (const auto& [v, n] : names)
        if (name == n) {
            value = v;
            return true;
        }
    return false;
}

TPictureReading failed(std::string error) {
    TPictureReading r;
    r.error = std::move(error);
    return r;
}

// Closes the file on every way out.
class TFile {
  public:
    explicit TFile(int fd) : fd_(fd) {}
    ~TFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor a second time.
    TFile(const TFile&) = delete;
    TFile& operator=(const TFile&) = delete;
    int fd() const { return fd_; }

  private:
    int fd_;
};

// A file in memory, above the standard streams so that placing it on one of
// them cannot cover the other.
int memoryFile(const char* name) {
    // Close-on-exec keeps this descriptor out of the child, which gets only the copies that dup2
    // makes on 0 and 1.
    const int fd = ::memfd_create(name, MFD_CLOEXEC);
    if (fd < 0 || fd > 2) return fd;
    // Picks the lowest free number from 3 up. This is needed when the program was started with a
    // standard stream closed, so that memfd_create returned 0, 1 or 2.
    const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
    ::close(fd);
    return moved;
}

// write may take only part of the bytes, so it goes on from done. The final seek matters because
// the child's copy shares this file offset: without it the child would start reading at the end.
bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return ::lseek(fd, 0, SEEK_SET) == 0;
}

// The child's writing moved the shared offset to the end of its output, so without the seek
// nothing would be read.
bool readAll(int fd, std::string& text) {
    if (::lseek(fd, 0, SEEK_SET) != 0) return false;
    char buffer[4096];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

// Next to the running program in the build tree and in the installed tree
// alike (the build places it where the installation does).
std::string installedProgram() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // If the link cannot be read, the path is taken from the current directory.
    const std::filesystem::path dir = error ? std::filesystem::path(".") : self.parent_path();
    return (dir / ORDANO_PICTURE_PROGRAM_DIR / pictureProgramName).lexically_normal().string();
}

// Runs the program with in as its standard input and out as its standard
// output; empty when it ended well, otherwise why not.
std::string run(const std::string& path, int in, int out) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    if (::posix_spawn_file_actions_init(&actions) != 0) return "the picture reader cannot run";
    if (::posix_spawnattr_init(&attr) != 0) {
        ::posix_spawn_file_actions_destroy(&actions);
        return "the picture reader cannot run";
    }
    // ordano-cli blocks Ctrl+C in its threads to take it in one of them; the
    // reader is ended by it as usual.
    sigset_t none, reset;
    sigemptyset(&none);
    sigemptyset(&reset);
    // A signal ignored here would stay ignored in the new program, so both are set back to their
    // default action there.
    sigaddset(&reset, SIGINT);
    sigaddset(&reset, SIGPIPE);
    char* const argv[] = {const_cast<char*>(pictureProgramName), nullptr};
    // Each step runs only while rc is 0, and the two destroy calls below run in either case. Both
    // descriptors are above 2, so placing in on 0 cannot overwrite out.
    int rc = ::posix_spawn_file_actions_adddup2(&actions, in, 0);
    if (rc == 0) rc = ::posix_spawn_file_actions_adddup2(&actions, out, 1);
    if (rc == 0) rc = ::posix_spawnattr_setsigmask(&attr, &none);
    if (rc == 0) rc = ::posix_spawnattr_setsigdefault(&attr, &reset);
    // Without these flags the mask and the default set given above have no effect.
    if (rc == 0)
        rc = ::posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    if (rc == 0) rc = ::posix_spawn(&pid, path.c_str(), &actions, &attr, argv, environ);
    ::posix_spawnattr_destroy(&attr);
    ::posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so rc is used and not errno.
    if (rc == ENOENT) return "picture reader not found: " + path;
    if (rc != 0) return "the picture reader cannot run: " + std::generic_category().message(rc);
    int status = 0;
    // A signal may interrupt the wait; it is then repeated, so that the child is still collected
    // and its status known.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return "the picture reader failed";
    // An end by a signal, such as Ctrl+C, counts as a failure just like a status other than 0.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the picture reader failed";
    return "";
}

} // namespace

namespace {

// A reading without a puzzle has just the lines status, error and end. Otherwise optional lines
// appear only when they say something, and a doubtful sign to the right of column 3, row 2 becomes
// "doubtful right 3 2", column first.
std::string formatOne(const TPictureReading& r) {
    std::string text = std::string("status ") + nameOf(statusNames, r.status) + "\n";
    if (r.status != TPictureStatus::read) return text + "error " + r.error + "\nend\n";
    text += "id " + formatGameId(r.puzzle) + "\n";
    text += "place " + std::to_string(r.place.x) + " " + std::to_string(r.place.y) + " " +
            std::to_string(r.place.width) + " " + std::to_string(r.place.height) + "\n";
    for (const TPlace& p : r.doubtful)
        text += std::string("doubtful ") + nameOf(placeNames, p.kind) + " " +
                std::to_string(p.at.col) + " " + std::to_string(p.at.row) + "\n";
    if (r.turnDoubtful) text += "turn doubtful\n";
    if (r.twoPuzzles) text += "puzzles two\n";
    if (r.handwritten > 0) text += "handwritten " + std::to_string(r.handwritten) + "\n";
    if (r.pencil) text += "pencil left out\n";
    text += std::string("solutions ") + nameOf(verdictNames, r.solutions) + "\n";
    if (!r.picked.empty()) text += "picked " + r.picked + "\n";
    return text + "end\n";
}

// One reading from start on, up to its end line; start is moved past it.
bool parseOne(const std::string& text, std::size_t& start, TPictureReading& r) {
    r = TPictureReading{};
    bool status = false, id = false, solutions = false, ended = false;
    while (start < text.size() && !ended) {
        const std::size_t end = text.find('\n', start);
        // Every line must end in a line break, so output cut off in the middle of a line is
        // refused.
        if (end == std::string::npos) return false;
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        const std::size_t space = line.find(' ');
        // Without a space, as in "end", space is npos and the whole line is the key.
        const std::string key = line.substr(0, space);
        const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
        if (key == "status") {
            if (status) return false;
            status = valueOf(statusNames, value, r.status);
            if (!status) return false;
        } else if (key == "error") {
            r.error = value;
        } else if (key == "id") {
            const TParseResult parsed = parseGameId(value);
            if (!parsed.ok) return false;
            r.puzzle = parsed.puzzle;
            id = true;
        } else if (key == "place") {
            // rest catches anything after the last number: "1 2 3 4" converts 4 items, "1 2 3 4x"
            // converts 5 and is refused.
            char rest = 0;
            if (std::sscanf(value.c_str(), "%d %d %d %d%c", &r.place.x, &r.place.y, &r.place.width,
                            &r.place.height, &rest) != 4)
                return false;
        } else if (key == "doubtful") {
            const std::size_t at = value.find(' ');
            TPlace p;
            int col = 0, row = 0;
            char rest = 0;
            // The id line has to come first, because the grid size that limits col and row is
            // known only from it. Both count from 1.
            if (!id || at == std::string::npos ||
                !valueOf(placeNames, value.substr(0, at), p.kind) ||
                std::sscanf(value.c_str() + at, " %d %d%c", &col, &row, &rest) != 2 || col < 1 ||
                col > r.puzzle.gridSize || row < 1 || row > r.puzzle.gridSize)
                return false;
            p.at = {col, row};
            r.doubtful.push_back(p);
        } else if (key == "turn") {
            if (value != "doubtful") return false;
            r.turnDoubtful = true;
        } else if (key == "puzzles") {
            if (value != "two") return false;
            r.twoPuzzles = true;
        } else if (key == "handwritten") {
            char rest = 0;
            if (std::sscanf(value.c_str(), "%d%c", &r.handwritten, &rest) != 1 ||
                r.handwritten < 1 || r.handwritten > maxSize * maxSize)
                return false;
        } else if (key == "pencil") {
            if (value != "left out") return false;
            r.pencil = true;
        } else if (key == "solutions") {
            solutions = valueOf(verdictNames, value, r.solutions);
            if (!solutions) return false;
        } else if (key == "picked") {
            r.picked = value;
        } else if (key == "end") {
            ended = true;
        } else {
            // An unknown key is an error, so a new kind of line must be added here before a reader
            // program may write it.
            return false;
        }
    }
    // A missing end line means the output is incomplete. A status of read needs an id, a solutions
    // line and no error text; the other statuses need an error text and no id.
    if (!status || !ended) return false;
    return r.status == TPictureStatus::read ? id && solutions && r.error.empty()
                                            : !id && !r.error.empty();
}

} // namespace

// The reading, then each other grid's as a reading of its own.
std::string formatReading(const TPictureReading& r) {
    std::string text = formatOne(r);
    for (const TPictureReading& other : r.others) text += formatOne(other);
    return text;
}

bool parseReading(const std::string& text, TPictureReading& r) {
    std::size_t start = 0;
    if (!parseOne(text, start, r)) return false;
    // More readings may follow only a first one that was read, and each of them must be read too
    // and may not carry the "puzzles two" line.
    while (start < text.size()) {
        TPictureReading other;
        if (r.status != TPictureStatus::read || !parseOne(text, start, other) ||
            other.status != TPictureStatus::read || other.twoPuzzles)
            return false;
        r.others.push_back(std::move(other));
    }
    return true;
}

// The picture is written in full before the program starts and the answer is read after it ended,
// so neither side can block on the other as with a pair of pipes. Both files are closed on return
// by TFile.
TPictureReading readPictureWithProgram(const std::string& bytes, const char* path) {
    const TFile in(memoryFile("picture")), out(memoryFile("reading"));
    if (in.fd() < 0 || out.fd() < 0 || !writeAll(in.fd(), bytes))
        return failed("the picture reader cannot run: " + std::generic_category().message(errno));
    const std::string error = run(path != nullptr ? path : installedProgram(), in.fd(), out.fd());
    if (!error.empty()) return failed(error);
    std::string text;
    TPictureReading r;
    // An exit status of 0 is not enough: output that does not parse is reported as a failure too.
    if (!readAll(out.fd(), text) || !parseReading(text, r))
        return failed("the picture reader failed");
    return r;
}

} // namespace ordano
