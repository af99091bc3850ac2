// FieldReader: the field reader, the end of a quoted text and a field's text.
#include "text/FieldReader.h"

#include <cstring>

namespace vorlane {

const char* PastClosingQuote(const char* open, const char* last)
{
    const char* p = open + 1;
    for (;;) {
        p = static_cast<const char*>(std::memchr(p, '"', static_cast<std::size_t>(last - p)));
        if (!p)
            return last;
        if (p + 1 != last && p[1] == '"') {
            p += 2;
            continue;
        }
        return p + 1;
    }
}

FieldReader::FieldReader(const char* first, const char* last, char delimiter)
    : m_p(first), m_end(last), m_delimiter(delimiter)
{
    if (const void* zero = std::memchr(first, '\0', static_cast<std::size_t>(last - first)))
        m_end = static_cast<const char*>(zero);
}

bool FieldReader::Next(DelimitedField& field)
{
    if (m_done)
        return false;
    const char* p = m_p;
    while (p != m_end && IsBlank(*p))
        ++p;
    const char* const start = p;
    if (p != m_end && *p == '"')
        p = PastClosingQuote(p, m_end);
    while (p != m_end && *p != m_delimiter)
        ++p;
    const char* stop = p;
    while (stop != start && IsBlank(stop[-1]))
        --stop;
    field = DelimitedField{start, stop};
    if (p == m_end)
        m_done = true;
    else
        m_p = p + 1;
    return true;
}

DelimitedField WithinQuotes(const DelimitedField& field)
{
    if (!field.Quoted())
        return field;
    const char* first = field.first + 1;
    const char* last = field.last;
    if (last != first && last[-1] == '"')
        --last;
    return DelimitedField{first, last};
}

std::string FieldText(const DelimitedField& field)
{
    if (!field.Quoted())
        return std::string(field.first, field.last);
    std::string text;
    const char* p = field.first + 1;
    while (p != field.last) {
        if (*p == '"') {
            if (p + 1 != field.last && p[1] == '"') {
                text += '"';
                p += 2;
                continue;
            }
            ++p;  // the closing quote; what follows it up to the delimiter is kept as it stands
            break;
        }
        text += *p++;
    }
    text.append(p, field.last);
    return text;
}

}  // namespace vorlane
