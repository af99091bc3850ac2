// The building blocks of the kit's formats: little-endian writer, bounds-checked reader, TSV rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "kit/KitArray.h"
#include "platform/CString.h"

namespace vorlane {

// Appends fields in the kit's binary layout: integers little-endian, floats and doubles as
// their IEEE bits (little-endian), strings as a 32-bit length and the bytes.
class KitWriter {
public:
    void U16(std::uint16_t v);
    void U32(std::uint32_t v);
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void F32(float v);
    void F64(double v);
    void Str(const CString& s);
    void Count(int n) { U32(static_cast<std::uint32_t>(n)); }

    // Overwrites four bytes written earlier (a length known only at the end).
    void PatchU32(std::size_t at, std::uint32_t v);
    std::size_t Size() const { return m_bytes.size(); }
    void Reserve(std::size_t n) { m_bytes.reserve(n); }
    std::string& Bytes() { return m_bytes; }

private:
    std::string m_bytes;
};

// Reads fields back; every read checks that the bytes are there and fails (false) when not.
class KitReader {
public:
    KitReader(const char* bytes, std::size_t size) : m_p(bytes), m_left(size) {}

    bool U16(std::uint16_t& v);
    bool U32(std::uint32_t& v);
    bool I32(std::int32_t& v);
    bool F32(float& v);
    bool F64(double& v);
    bool Str(CString& s);
    // A record count whose records, each at least minBytes long, fit in the bytes left.
    bool Count(std::uint32_t& n, std::size_t minBytes);

    std::size_t Left() const { return m_left; }

private:
    bool Take(unsigned char* out, std::size_t n);

    const char* m_p;
    std::size_t m_left;
};

// The plain-text rendering: tab-separated cells, CR LF row ends, numbers in their shortest
// form that reads back to the same value. Tabs, line breaks and zero bytes inside a text
// cell become spaces, so every record stays on one row.
class KitTextWriter {
public:
    void Cell(const char* text);
    void Cell(const CString& text);
    void Cell(float v);
    void Cell(double v);
    void EndRow();
    std::string& Text() { return m_text; }

private:
    void Separate();

    bool m_inRow = false;
    std::string m_text;
};

// Whole record arrays: a 32-bit count, then the records.
template <class T, class Put>
void PutRecords(KitWriter& out, const KitArray<T>& records, Put put)
{
    out.Count(records.GetSize());
    for (const T& r : records.Items())
        put(out, r);
}

template <class T, class Get>
bool GetRecords(KitReader& in, KitArray<T>& records, std::size_t minBytes, Get get)
{
    std::uint32_t n = 0;
    if (!in.Count(n, minBytes))
        return false;
    std::vector<T> items(n);
    for (T& r : items) {
        if (!get(in, r))
            return false;
    }
    records.Adopt(std::move(items));
    return true;
}

template <class T, class Put>
void RenderRecords(KitTextWriter& out, const KitArray<T>& records, Put put)
{
    for (const T& r : records.Items()) {
        put(out, r);
        out.EndRow();
    }
}

}  // namespace vorlane
