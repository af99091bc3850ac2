// TextDecoder: which encoding a file's bytes are in, and their text in the ANSI code page.
//
// Files come as 8-bit text in the ANSI code page (936 on the users' systems), as UTF-8 with
// or without a byte-order mark, or as UTF-16 (little or big endian, with or without a
// mark). A file without a mark is UTF-8 only on evidence that 8-bit text does not give:
// every byte valid UTF-8 over the whole file, and at least one character of three bytes
// (U+0800 to U+FFFF, where the Chinese characters lie). Code page 936 text is valid UTF-8
// by chance mostly as two-byte sequences (its common characters' lead bytes, 0xB0 to 0xD7,
// cannot start a three-byte one): a file whose only UTF-8 characters are of two or four
// bytes stays 8-bit, while one Chinese name of a UTF-8 file is enough.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vorlane {

enum class TextEncoding { Ansi, Utf8, Utf16Le, Utf16Be };

struct TextKind {
    TextEncoding encoding = TextEncoding::Ansi;
    std::size_t markBytes = 0;  // the byte-order mark, left out of the text
};

// Characters of three bytes that a file without a mark needs to be read as UTF-8.
constexpr int kUtf8LongCharacters = 1;

// Bytes of a file's start that tell UTF-16 without a mark by its zero bytes.
constexpr std::size_t kUtf16SniffBytes = 4096;

// The kind of a file's text from its first bytes: a byte-order mark, or UTF-16 without
// one (zero bytes in the odd or the even places of its first lines). Anything else is Ansi
// here; whether it is UTF-8 after all needs the whole file (Utf8Evidence).
TextKind SniffTextKind(const char* bytes, std::size_t count);

// Reads a file without a mark block by block and tells whether it is UTF-8.
class Utf8Evidence {
public:
    void Feed(const char* bytes, std::size_t count);
    // After the last block: valid UTF-8 throughout, with enough long characters.
    bool IsUtf8() const;
    // Adds the evidence of the bytes that follow this evidence's from a line start on (fed to
    // an evidence of their own): the evidence of all of them fed to this one.
    void Append(const Utf8Evidence& later);

private:
    bool FeedSlow(unsigned char c);

    bool m_valid = true;
    int m_need = 0;                // continuation bytes still to come
    unsigned char m_low = 0x80;    // the range the next continuation byte must lie in
    unsigned char m_high = 0xBF;
    long m_long = 0;               // characters of three bytes
    bool m_fed = false;            // some byte was fed
};

// The kind of a whole file's text: SniffTextKind, then Utf8Evidence for a file without a mark.
TextKind DetectTextKind(const char* bytes, std::size_t count);

// Appends the text after its mark in the ANSI code page. Invalid byte sequences, lone
// surrogates, characters beyond the basic plane and characters the code page has no form
// for become "?" (no best-fit mapping); a last odd byte of UTF-16 becomes "?". Ansi text is
// appended as it stands. False, with out as it was, when the system cannot convert at all.
bool DecodeToAnsi(const TextKind& kind, const char* bytes, std::size_t count, std::string& out);

}  // namespace vorlane
