#include "engine/physics/ContactList.h"

#include <algorithm>
#include <iterator>

namespace eng {

void diffContacts(const std::vector<ContactPair>& before, const std::vector<ContactPair>& now, ContactDiff& out) {
    out.clear();
    size_t i = 0, j = 0;
    while (i < before.size() && j < now.size()) {
        if (before[i] < now[j]) {
            out.exited.push_back(before[i++]);
        } else if (now[j] < before[i]) {
            out.entered.push_back(now[j++]);
        } else {
            out.stayed.push_back(now[j++]);
            ++i;
        }
    }
    out.exited.insert(out.exited.end(), before.begin() + static_cast<std::ptrdiff_t>(i), before.end());
    out.entered.insert(out.entered.end(), now.begin() + static_cast<std::ptrdiff_t>(j), now.end());
}

void mergeContacts(const std::vector<ContactPair>& a, const std::vector<ContactPair>& b, std::vector<ContactPair>& out) {
    out.clear();
    out.reserve(a.size() + b.size());
    std::merge(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
}

} // namespace eng
