// OfferedNames: the names a grid offers, each once and in order, found by their spelling.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace vorlane {

// Finding a name costs the same however many are offered, so that naming the columns of a
// wide file (an array log of 200,000 columns, each name offered) is linear in the columns.
class OfferedNames {
public:
    void Clear();
    // Offers the name after the others; false (and nothing changes) when it is offered already.
    bool Add(std::string name);
    const std::vector<std::string>& List() const { return m_list; }
    bool IsEmpty() const { return m_list.empty(); }
    // The offered name that spells text: the equal one, else the first that is equal but for
    // the case of ASCII letters; null when none. Valid until the next Add or Clear.
    const std::string* Find(const std::string& text) const;

private:
    std::vector<std::string> m_list;
    std::unordered_map<std::string, std::size_t> m_exact;
    std::unordered_map<std::string, std::size_t> m_folded;  // by the ASCII-folded spelling: the first
};

}  // namespace vorlane
