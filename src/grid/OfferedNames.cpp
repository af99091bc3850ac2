// OfferedNames: two hash maps over the list, by the exact spelling and by the ASCII-folded one.
#include "grid/OfferedNames.h"

#include "text/Bytes.h"

namespace vorlane {

namespace {

// The spelling with the letters a to z as A to Z; double-byte characters stay as they are (a
// trail byte may be a letter's).
std::string Folded(std::string text)
{
    MakeUpperAscii(text.data(), text.data() + text.size());
    return text;
}

}  // namespace

void OfferedNames::Clear()
{
    m_list.clear();
    m_exact.clear();
    m_folded.clear();
}

bool OfferedNames::Add(std::string name)
{
    if (!m_exact.emplace(name, m_list.size()).second)
        return false;
    m_folded.emplace(Folded(name), m_list.size());  // an earlier one of that folding stays first
    m_list.push_back(std::move(name));
    return true;
}

const std::string* OfferedNames::Find(const std::string& text) const
{
    if (const auto exact = m_exact.find(text); exact != m_exact.end())
        return &m_list[exact->second];
    const auto folded = m_folded.find(Folded(text));
    return folded == m_folded.end() ? nullptr : &m_list[folded->second];
}

}  // namespace vorlane
