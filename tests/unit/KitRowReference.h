// The kit's row reader as it was first written, byte by byte: the reference the fast reader
// is checked against (KitRowReaderTest).
#pragma once

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "kit/KitRowReader.h"
#include "text/Bytes.h"
#include "text/FieldReader.h"
#include "text/Number.h"

namespace vorlane::reference {

inline bool IsSeparator(char c) { return IsSeparatorByte(static_cast<unsigned char>(c)); }

inline const char* SkipSeparators(const char* p, const char* last)
{
    while (p != last && IsSeparator(*p))
        ++p;
    return p;
}

inline const char* TokenEnd(const char* p, const char* last)
{
    while (p != last && !IsSeparator(*p))
        ++p;
    return p;
}

inline const char* FieldTokenEnd(const char* p, const char* last)
{
    if (p != last && *p == '"')
        p = PastClosingQuote(p, last);
    return TokenEnd(p, last);
}

inline bool HoldsWord(const char* p, const char* last)
{
    return std::any_of(p, last, [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return IsVisibleByte(b) && !IsSeparatorByte(b);
    });
}

inline bool IsCommentStart(char c) { return c == '#' || c == ';' || c == '~'; }

inline bool Number(const char* first, const char* last, double* value)
{
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const char* p = first;
    if (p != last && (*p == '+' || *p == '-'))
        ++p;
    int digits = 0;
    while (p != last && digit(*p)) { ++p; ++digits; }
    if (p != last && *p == '.') {
        ++p;
        while (p != last && digit(*p)) { ++p; ++digits; }
    }
    if (digits == 0)
        return false;
    if (p != last && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p != last && (*p == '+' || *p == '-'))
            ++p;
        int expDigits = 0;
        while (p != last && digit(*p)) { ++p; ++expDigits; }
        if (expDigits == 0)
            return false;
    }
    if (p != last)
        return false;
    *value = AtoF(first, last);
    return true;
}

class RowReader {
public:
    RowReader(const char* text, std::size_t size, const KitRowShape& shape)
        : m_shape(shape), m_p(text), m_end(text + size) {}

    KitRowReader::Result Next(KitRow& row)
    {
        const char* first;
        const char* last;
        while (NextLine(first, last)) {
            if (!std::any_of(first, last, [](char c) { return IsVisibleByte(static_cast<unsigned char>(c)); }))
                continue;
            const char* token = SkipSeparators(first, last);
            if (token == last || IsCommentStart(*token))
                continue;
            if (Parse(token, last, row)) {
                m_seenRow = true;
                return KitRowReader::kRow;
            }
            if (m_seenRow || StartsWithNumber(token, TokenEnd(token, last)))
                return KitRowReader::kMalformed;
        }
        return KitRowReader::kEnd;
    }

private:
    bool NextLine(const char*& first, const char*& last)
    {
        if (m_p >= m_end)
            return false;
        const char* nl = static_cast<const char*>(std::memchr(m_p, '\n', static_cast<std::size_t>(m_end - m_p)));
        const char* stop = nl ? nl : m_end;
        first = m_p;
        last = stop;
        if (last != first && last[-1] == '\r')
            --last;
        m_p = nl ? nl + 1 : m_end;
        return true;
    }

    static void TakeBytes(KitRow& row, int i, const char* p, const char* end)
    {
        if (p == end || *p != '"') {
            row.first[i] = p;
            row.last[i] = end;
            return;
        }
        row.unquoted[i] = FieldText(DelimitedField{p, end});
        row.first[i] = row.unquoted[i].data();
        row.last[i] = row.first[i] + row.unquoted[i].size();
    }

    bool Parse(const char* p, const char* last, KitRow& row) const
    {
        for (int i = 0; i < m_shape.count; ++i) {
            p = SkipSeparators(p, last);
            const KitColumn col = m_shape.columns[i];
            if (col == KitColumn::Text || col == KitColumn::OptionalText) {
                const char* end = last;
                const char* const quoted = p != last && *p == '"' ? PastClosingQuote(p, last) : p;
                while (end != quoted && IsSeparator(end[-1]))
                    --end;
                TakeBytes(row, i, p, end);
                if (col == KitColumn::Text && !HoldsWord(row.first[i], row.last[i]))
                    return false;
                p = last;
                continue;
            }
            const char* end = FieldTokenEnd(p, last);
            if (end == p)
                return false;
            TakeBytes(row, i, p, end);
            if (col == KitColumn::Word && !HoldsWord(row.first[i], row.last[i]))
                return false;
            if (col == KitColumn::Number) {
                double v;
                if (!Number(row.first[i], row.last[i], &v) || !std::isfinite(v))
                    return false;
                if (m_shape.floats && std::fabs(v) > FLT_MAX)
                    return false;
                row.number[i] = v;
            }
            p = end;
        }
        return SkipSeparators(p, last) == last;
    }

    const KitRowShape& m_shape;
    const char* m_p;
    const char* m_end;
    bool m_seenRow = false;
};

}  // namespace vorlane::reference
