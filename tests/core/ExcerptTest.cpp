#include "engine/core/Excerpt.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(ExcerptTest, QuotesPrintableTextAsItIsAndEscapesTheRest) {
    using namespace std::string_literals;
    const struct {
        std::string text, want;
    } cases[] = {
        {"Keypad4", "\"Keypad4\""},
        {"", "\"\""},
        {"開火！", "\"開火！\""},
        {"say \"hi\"\\", "\"say \\\"hi\\\"\\\\\""},
        {"a\tb\r\n", "\"a\\tb\\r\\n\""},
        {"nul\0bell\a"s, "\"nul\\x00bell\\x07\""},
        {"\x7f", "\"\\x7f\""},
        {"\xff\xfe", "\"\\xff\\xfe\""},
        {"\xc0\xaf", "\"\\xc0\\xaf\""},          // an overlong '/'
        {"\xed\xa0\x80", "\"\\xed\\xa0\\x80\""}, // a surrogate
        {"\xe9\x96", "\"\\xe9\\x96\""},          // cut short
        {"\xef\xbb\xbfx", "\"\\u{feff}x\""},     // byte-order mark
        {"ab\xe2\x80\xaeq", "\"ab\\u{202e}q\""}, // right-to-left override
        {"\xc2\x85", "\"\\u{0085}\""},           // C1 next-line
    };
    for (const auto& c : cases)
        EXPECT_EQ(eng::quotedExcerpt(c.text), c.want) << c.want;
}

TEST(ExcerptTest, LongTextIsCutToAShortLineThatGivesItsLength) {
    const std::string huge(1 << 20, 'z');
    const std::string quoted = eng::quotedExcerpt(huge);
    EXPECT_EQ(quoted, "\"" + std::string(eng::kExcerptChars, 'z') + "...\" (1048576 bytes)");

    // Counted in characters, not bytes: a multi-byte character is never split.
    std::string wide;
    for (size_t i = 0; i < eng::kExcerptChars + 1; ++i)
        wide += "火";
    const std::string cut = eng::quotedExcerpt(wide);
    EXPECT_EQ(cut.rfind("\"火", 0), 0u);
    EXPECT_NE(cut.find("火...\" (" + std::to_string(wide.size()) + " bytes)"), std::string::npos) << cut;

    const std::string exact(eng::kExcerptChars, 'q');
    EXPECT_EQ(eng::quotedExcerpt(exact), "\"" + exact + "\"");

    // Escapes count as one character each, so a line of control bytes stays short too.
    const std::string controls(1000, '\x01');
    EXPECT_LT(eng::quotedExcerpt(controls).size(), eng::kExcerptChars * 4 + 20);
}

} // namespace
