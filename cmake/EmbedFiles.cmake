# Writes OUT, a C++ source defining content::embeddedStageFiles() with the bytes of every FILES
# entry (a |-separated list), so data files travel inside the binary.
string(REPLACE "|" ";" FILES "${FILES}")
set(body "")
set(table "")
set(index 0)
foreach(path IN LISTS FILES)
    get_filename_component(name "${path}" NAME)
    file(READ "${path}" hex HEX)
    string(LENGTH "${hex}" hexLength)
    math(EXPR size "${hexLength} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(APPEND body "const unsigned char kFile${index}[] = {${bytes}0x00};\n")
    string(APPEND table "    {\"${name}\", {reinterpret_cast<const char*>(kFile${index}), ${size}}},\n")
    math(EXPR index "${index} + 1")
endforeach()
file(WRITE "${OUT}.tmp" "// Generated from content/stages by cmake/EmbedFiles.cmake; do not edit.
#include \"content/StageFiles.h\"

namespace content {
namespace {
${body}const EmbeddedFile kFiles[] = {
${table}};
} // namespace

std::span<const EmbeddedFile> embeddedStageFiles() {
    return kFiles;
}

} // namespace content
")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
