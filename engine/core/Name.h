#pragma once
// Object names, interned once: every spelling gets one small id for the life of the program, so
// two names compare as two integers. Look-ups that run every frame for thousands of objects
// (a child found by name) compare ids instead of characters.
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

class Name {
  public:
    // The empty name.
    Name() = default;
    // The id of this spelling, interned on first use.
    static Name of(std::string_view text);
    // The id together with its interned text, which lives, unchanged and in place, for the rest of
    // the program: a holder of a name keeps both instead of a copy of the text.
    struct Spelling;
    static Spelling spell(std::string_view text);
    // The id of this spelling if it was ever interned, else the empty name's: a name nothing has
    // can be looked for without growing the table.
    static Name find(std::string_view text);

    std::string_view text() const;
    uint32_t id() const { return id_; }
    bool empty() const { return id_ == 0; }
    friend bool operator==(Name, Name) = default;

  private:
    explicit Name(uint32_t id) : id_(id) {}
    uint32_t id_ = 0;
};

struct Name::Spelling {
    Name name;
    const std::string* text;
};

} // namespace eng
