/*
 * Encodes a surface to PNG in memory through a custom SDL stream, then puts the bytes on disk. The
 * encoding comes first, so a failure there leaves the destination untouched. The kind of
 * destination then picks the route: existing non-regular files are written in place, while others
 * go through a temporary file and a rename. Both routes share one write loop and report the reason
 * for a failure through why.
 */
#include "engine/render/PngFile.h"

#include <SDL_image.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace eng {
namespace {

namespace fs = std::filesystem;

// The stream's target: the bytes so far and the position of the next write. The stream holds a
// plain pointer to it, so it must outlive the stream.
struct MemoryFile {
    std::vector<unsigned char> bytes;
    size_t at = 0;
};

MemoryFile& memoryOf(SDL_RWops* rw) {
    return *static_cast<MemoryFile*>(rw->hidden.unknown.data1);
}

// An SDL stream that writes into memory, for the encoder; it frees itself when closed.
SDL_RWops* memoryStream(MemoryFile& file) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &file;
    rw->size = [](SDL_RWops* s) -> Sint64 { return static_cast<Sint64>(memoryOf(s).bytes.size()); };
    // Positions past the end are accepted; the next write then grows the buffer and the gap is
    // filled with zeros. A position before the start returns -1.
    rw->seek = [](SDL_RWops* s, Sint64 offset, int whence) -> Sint64 {
        MemoryFile& m = memoryOf(s);
        const Sint64 base = whence == RW_SEEK_SET   ? 0
                            : whence == RW_SEEK_CUR ? static_cast<Sint64>(m.at)
                                                    : static_cast<Sint64>(m.bytes.size());
        if (base + offset < 0) return SDL_SetError("seek before the start of a memory stream");
        m.at = static_cast<size_t>(base + offset);
        return static_cast<Sint64>(m.at);
    };
    // The stream is for writing only, so a read delivers nothing.
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* s, const void* data, size_t size, size_t count) -> size_t {
        MemoryFile& m = memoryOf(s);
        const size_t length = size * count;
        try {
            // Grows only by what reaches past the end: with 10 bytes held, writing 8 at position 4
            // resizes to 12 and overwrites the last 6. The exception is caught here because it
            // must not pass through the C code that calls this.
            if (m.bytes.size() < m.at + length) m.bytes.resize(m.at + length);
        } catch (const std::bad_alloc&) {
            SDL_SetError("out of memory");
            return 0;
        }
        std::memcpy(m.bytes.data() + m.at, data, length);
        m.at += length;
        return count;
    };
    rw->close = [](SDL_RWops* s) -> int {
        SDL_FreeRW(s);
        return 0;
    };
    return rw;
}

// Reads errno, so it must be called before anything else can change it. It returns false so that
// callers can report and fail in one statement.
bool failed(std::string& why, std::string_view what) {
    why = std::string(what) + ": " + std::strerror(errno);
    return false;
}

// A single write may take only part of the data, so this goes on from where the last one stopped.
// A call interrupted by a signal is repeated.
bool writeAll(int fd, const std::vector<unsigned char>& bytes, std::string& why) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return failed(why, "write failed");
        if (n == 0) {
            why = "write failed: nothing more could be written";
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool writeInPlace(const fs::path& file, const std::vector<unsigned char>& bytes, std::string& why) {
    // Without O_CREAT, a target that has vanished since it was checked is an error rather than a
    // new file.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return failed(why, "cannot open it");
    bool ok = writeAll(fd, bytes, why);
    // A close error counts as a failure, but does not overwrite the reason of an earlier one.
    if (::close(fd) != 0 && ok) ok = failed(why, "close failed");
    return ok;
}

bool writeReplacing(const fs::path& file, const std::vector<unsigned char>& bytes, std::string& why) {
    // The temporary file sits in the same folder because a rename cannot cross file systems. The
    // process id keeps two processes from sharing a name, and O_EXCL refuses a name already in
    // use.
    const fs::path part =
        file.parent_path() / ("." + file.filename().string() + "." + std::to_string(::getpid()) + ".part");
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return failed(why, "cannot create " + part.string());
    bool ok = writeAll(fd, bytes, why);
    // The flush must come before the rename, or a crash could leave the new name on incomplete
    // data.
    if (ok && ::fsync(fd) != 0) ok = failed(why, "could not be flushed to disk");
    if (::close(fd) != 0 && ok) ok = failed(why, "close failed");
    if (ok && std::rename(part.c_str(), file.c_str()) != 0) ok = failed(why, "cannot rename it into place");
    if (!ok) ::unlink(part.c_str());
    return ok;
}

} // namespace

bool writePngFile(SDL_Surface* image, const fs::path& file, std::string& why) {
    MemoryFile png;
    SDL_RWops* stream = memoryStream(png);
    // The last argument makes the encoder close the stream, which frees it; the bytes stay in png.
    if (!stream || IMG_SavePNG_RW(image, stream, 1) != 0) {
        why = std::string("the image could not be encoded: ") + IMG_GetError();
        return false;
    }
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (fs::is_directory(status)) {
        why = "it is a folder";
        return false;
    }
    if (fs::exists(status) && !fs::is_regular_file(status)) return writeInPlace(file, png.bytes, why);
    // Through a link, the file it points to is the one replaced; the link stays.
    fs::path target = file;
    if (fs::is_symlink(fs::symlink_status(file, ec))) {
        const fs::path resolved = fs::canonical(file, ec);
        if (!ec) target = resolved;
    }
    return writeReplacing(target, png.bytes, why);
}

} // namespace eng
