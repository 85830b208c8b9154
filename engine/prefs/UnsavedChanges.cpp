/*
 * Turns a batch of pending changes into lines of text and back. Writing renders the whole batch,
 * then goes through a temporary file; reading checks size, header, each line and the end marker,
 * and gives up on the entire batch at the first fault. Errors travel as strings, empty meaning
 * success. The rendering and parsing halves must change together, or files already on disk stop
 * loading.
 */
#include "engine/prefs/UnsavedChanges.h"

#include "engine/core/Numbers.h"
#include "engine/prefs/KeyText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fmt/format.h>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <unistd.h>

namespace eng::prefs {
namespace {
namespace fs = std::filesystem;
using Value = PreferenceStore::Value;

constexpr std::string_view kHeader = "tankgame unsaved preferences 1";
constexpr std::string_view kDeleteAll = "delete-all";
// Proves the file is complete: a file cut off exactly between two lines would otherwise look
// valid.
constexpr std::string_view kEnd = "end";
// The game has a few dozen keys; anything much larger than that is not a file this game wrote.
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

// A raw newline would split the record and a raw '%' would look like an escape. The unsigned type
// matters: as signed chars, UTF-8 bytes from 0x80 up would be negative and count as control bytes.
bool escaped(unsigned char c) {
    return c < 0x20 || c == 0x7F || c == '%';
}

std::string encodeKey(std::string_view key) {
    std::string out;
    for (const char c : key) {
        const auto byte = static_cast<unsigned char>(c);
        out += escaped(byte) ? fmt::format("%{:02X}", byte) : std::string(1, c);
    }
    return out;
}

std::optional<std::string> decodeKey(std::string_view text) {
    std::string key;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            key += text[i];
            continue;
        }
        unsigned byte = 0;
        const char* first = text.data() + i + 1;
        // The clamp keeps a cut-off escape inside the text. For a trailing "%4" only one digit is
        // parsed, so end is not first + 2 and the key is refused.
        const char* last = text.data() + std::min(text.size(), i + 3);
        const auto [end, ec] = std::from_chars(first, last, byte, 16);
        if (ec != std::errc() || end != first + 2) return std::nullopt;
        key += static_cast<char>(byte);
        i += 2;
    }
    // Checked after decoding, since escapes can produce any byte.
    if (!isUtf8(key)) return std::nullopt;
    return key;
}

std::string valueText(const Value& value) {
    return std::visit([](auto v) { return fmt::format("{}", v); }, value);
}

std::optional<Value> parseValue(std::string_view kind, std::string_view text) {
    if (kind == "int") {
        if (int n = 0; parseWhole(text, n)) return Value{n};
    } else if (kind == "float") {
        // NaN is refused because SQLite binds it as NULL, which the prefs table does not accept.
        if (float f = 0; parseFloat(text, f) && !std::isnan(f)) return Value{f};
    }
    return std::nullopt;
}

// One "KIND VALUE KEY" line, or nothing when it is not one.
std::optional<PreferenceStore::Entry> parseChange(std::string_view line) {
    const std::size_t kindEnd = line.find(' ');
    if (kindEnd == std::string_view::npos) return std::nullopt;
    // Only the first two spaces separate fields, so "int 120 My Key" yields the key "My Key" with
    // its space intact.
    const std::size_t valueEnd = line.find(' ', kindEnd + 1);
    if (valueEnd == std::string_view::npos) return std::nullopt;
    const std::optional<Value> value =
        parseValue(line.substr(0, kindEnd), line.substr(kindEnd + 1, valueEnd - kindEnd - 1));
    std::optional<std::string> key = decodeKey(line.substr(valueEnd + 1));
    if (!value || !key) return std::nullopt;
    return PreferenceStore::Entry{std::move(*key), *value};
}

std::string render(const PendingChanges& pending) {
    std::string text = std::string(kHeader) + '\n';
    if (pending.deleteAllFirst) text += std::string(kDeleteAll) + '\n';
    for (const auto& [key, value] : pending.changes)
        text += fmt::format("{} {} {}\n", std::holds_alternative<int>(value) ? "int" : "float",
                            valueText(value), encodeKey(key));
    return text + std::string(kEnd) + '\n';
}

std::string errnoText() {
    return std::strerror(errno);
}

// Writes and flushes text to the disk; returns why it failed, or an empty string.
std::string writeDurably(const fs::path& file, const std::string& text) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return errnoText();
    std::string failure;
    // The order matters: fflush hands the buffered bytes to the system, then fsync pushes them to
    // the disk. The error text is taken before fclose can overwrite errno.
    if (std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fflush(out) != 0 ||
        fsync(fileno(out)) != 0)
        failure = errnoText();
    if (std::fclose(out) != 0 && failure.empty()) failure = errnoText();
    return failure;
}

ReadUnsaved damaged(std::string error) {
    return {{}, std::move(error)};
}
} // namespace

fs::path unsavedFileOf(const fs::path& store) {
    fs::path file = store;
    file += ".unsaved";
    return file;
}

std::string writeUnsaved(const fs::path& file, const PendingChanges& pending) {
    // Staying in the same folder keeps the rename within one file system.
    fs::path temporary = file;
    temporary += ".tmp";
    std::string failure = writeDurably(temporary, render(pending));
    std::error_code ec;
    if (failure.empty()) {
        fs::rename(temporary, file, ec);
        if (ec) failure = ec.message();
    }
    if (!failure.empty()) fs::remove(temporary, ec);
    return failure;
}

ReadUnsaved readUnsaved(const fs::path& file) {
    std::error_code ec;
    // A missing file also ends here, so it is reported as an error and not as an empty batch.
    if (!fs::is_regular_file(file, ec)) return damaged("not a regular file");
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) return damaged(ec.message());
    if (size > kMaxFileBytes) return damaged(fmt::format("{} bytes is too large", size));
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A failed open sets failbit without eofbit, so it is caught here.
    if (!in.good() && !in.eof()) return damaged("it cannot be read");

    ReadUnsaved read;
    std::string_view rest = text;
    bool ended = false;
    for (int number = 1; !rest.empty(); ++number) {
        const std::size_t newline = rest.find('\n');
        if (newline == std::string_view::npos) return damaged(fmt::format("line {} is cut short", number));
        const std::string_view line = rest.substr(0, newline);
        rest.remove_prefix(newline + 1);
        const std::string where = fmt::format("line {}", number);
        if (number == 1) {
            if (line != kHeader) return damaged(where + " is not \"" + std::string(kHeader) + "\"");
        } else if (ended) {
            return damaged(where + " follows \"end\"");
        } else if (line == kEnd) {
            // The loop carries on so that any line after the marker is noticed and refused.
            ended = true;
        } else if (line == kDeleteAll) {
            // Replaces what was gathered so far: "int 1 A", "delete-all", "int 2 B" leaves the
            // flag set and only B.
            read.pending = {true, {}};
        } else if (auto change = parseChange(line)) {
            // Repeated keys are kept in file order, so applying them in turn lets the last one
            // win.
            read.pending.changes.push_back(std::move(*change));
        } else {
            return damaged(where + " is not a change: \"" + printable(line) + "\"");
        }
    }
    // An empty file skips the loop and is refused here.
    if (!ended) return damaged("it does not end with \"end\"");
    return read;
}

std::string describe(const PendingChanges& pending) {
    std::string list = pending.deleteAllFirst ? std::string(kDeleteAll) : std::string();
    for (const auto& [key, value] : pending.changes)
        list += fmt::format("{}{} = {}", list.empty() ? "" : ", ", printable(key), valueText(value));
    return list;
}

} // namespace eng::prefs
