#include "read.h"

#include "commands.h"
#include "common.h"

#include "json.h"
#include "picture.h"
#include "textformat.h"

#include <cerrno>
#include <fstream>
#include <iostream>
#include <sys/stat.h>

namespace ordano {

const char* const readHelp = R"txt(
Reads the puzzle from a picture (PNG, JPEG, BMP or PNM: a photo of a
printed puzzle, a scan, a screenshot) and prints it as a game id, then
"check: PLACES" with every cell and sign it is unsure of, "picked: ..." when
the solution count chose between close readings of one of them, and
"solutions: one", "none" or "several". With several pictures each answer
follows a line "NAME:" and a blank line separates them.
--json prints one JSON object a line instead, with the keys file, id,
doubtful (a list of cells and signs, by name) and solutions.
Exit status 0 when every reading is sure and has exactly one solution, 1
when a place is doubtful or a puzzle has not exactly one solution, 2 when
no puzzle is found in a picture or a file is not a picture.
)txt";

namespace {

std::string solutionsKey(TVerdict v) {
    return v == vdOneSolution ? "one" : v == vdSeveral ? "several" : "none";
}

// The whole stream up to the picture cap.
bool readBytes(std::istream& in, std::string& bytes) {
    bytes.clear();
    char buffer[1 << 16];
    while (in) {
        in.read(buffer, sizeof buffer);
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > maxPictureBytes) return false;
    }
    return !in.bad();
}

// Reads the picture at path; error is set when there is none.
TPictureReading readFile(const std::string& path) {
    TPictureReading r;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        r.error = errno == EACCES ? "permission denied" : "file not found";
        return r;
    }
    if (S_ISDIR(st.st_mode)) {
        r.error = "a folder, not a picture";
        return r;
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    if (!in) {
        r.error = errno == EACCES ? "permission denied" : "read error";
        return r;
    }
    if (!readBytes(in, bytes)) {
        r.error = in.bad() ? "read error" : "picture too large: more than 64 MiB";
        return r;
    }
    if (bytes.empty()) {
        r.error = "empty file";
        return r;
    }
    return readPicture(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

} // namespace

bool pictureInput(std::istream& in, TInput& input, std::string& head) {
    char start[16];
    in.read(start, sizeof start);
    head.assign(start, static_cast<std::size_t>(in.gcount()));
    if (!looksLikePicture(reinterpret_cast<const unsigned char*>(head.data()), head.size()))
        return false;
    std::string bytes;
    if (!readBytes(in, bytes)) {
        input.error = in.bad() ? "read error" : "picture too large: more than 64 MiB";
        return true;
    }
    bytes.insert(0, head);
    const TPictureReading r =
        readPicture(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    if (r.status != TPictureStatus::read) {
        input.error = r.error;
        return true;
    }
    input.ok = true;
    input.puzzle = r.puzzle;
    return true;
}

int cmdRead(const TCliIo& io, const std::vector<std::string>& args) {
    std::vector<std::string> files;
    bool json = false, filesOnly = false;
    for (const std::string& a : args) {
        if (!filesOnly && a == "--") {
            filesOnly = true;
        } else if (!filesOnly && a == "--json") {
            json = true;
        } else if (!filesOnly && a.size() > 1 && a[0] == '-') {
            errorLine(io, "read: unknown option '" + a + "'");
            return 2;
        } else {
            files.push_back(a);
        }
    }
    if (files.empty()) {
        errorLine(io, "read needs a PICTURE");
        return 2;
    }
    int status = 0;
    bool first = true;
    for (const std::string& file : files) {
        const TPictureReading r = readFile(file);
        if (r.status != TPictureStatus::read) {
            errorLine(io, file + ": " + r.error);
            if (json) io.out << TJsonObject().add("file", file).add("error", r.error).text() << "\n";
            status = 2;
            continue;
        }
        const std::string id = formatGameId(r.puzzle);
        if (json) {
            std::string places = "[";
            for (const TPlace& p : r.doubtful)
                places += (places.size() > 1 ? "," : "") + jsonString(p.name());
            io.out << TJsonObject()
                          .add("file", file)
                          .add("id", id)
                          .addRaw("doubtful", places + "]")
                          .add("solutions", solutionsKey(r.solutions))
                          .text()
                   << "\n";
        } else {
            if (files.size() > 1) io.out << (first ? "" : "\n") << file << ":\n";
            io.out << id << "\n";
            if (!r.doubtful.empty()) io.out << "check: " << r.doubtfulText() << "\n";
            if (!r.picked.empty()) io.out << "picked: " << r.picked << "\n";
            io.out << "solutions: " << solutionsKey(r.solutions) << "\n";
        }
        first = false;
        if (!r.sure()) status = std::max(status, 1);
    }
    return status;
}

const TCommand readCommand{"read", "PICTURE... [--json]",
                           "read the puzzle from a photo, a scan or a screenshot", cmdRead,
                           readHelp};

} // namespace ordano
