// The line test and the token splitter: byte-wise scans over 8-bit (code page 936) lines.
#include "text/LineScan.h"

#include <array>
#include <cstddef>

#include "text/Bytes.h"

namespace vorlane {

namespace {

// Byte classes of the splitter: the terminating zero, the three separators, the rest.
enum ByteKind : unsigned char { kTokenByte = 0, kSeparator = 1, kEnd = 2 };

constexpr std::array<unsigned char, 256> MakeByteKinds()
{
    std::array<unsigned char, 256> kinds{};
    for (int c = 1; c < 256; ++c)
        kinds[static_cast<std::size_t>(c)] = IsSeparatorByte(static_cast<unsigned char>(c)) ? kSeparator : kTokenByte;
    kinds[0x00] = kEnd;
    return kinds;
}

constexpr std::array<unsigned char, 256> kByteKinds = MakeByteKinds();

}  // namespace

int HasVisibleChar(const char* line)
{
    if (!line)
        return 0;
    for (auto p = reinterpret_cast<const unsigned char*>(line); *p; ++p) {
        if (IsVisibleByte(*p))
            return 1;
    }
    return 0;
}

void SplitTokens(const char* line, NameList& out)
{
    if (!line)
        return;
    auto p = reinterpret_cast<const unsigned char*>(line);
    for (;;) {
        while (kByteKinds[*p] == kSeparator)
            ++p;
        if (*p == 0)
            return;
        const unsigned char* start = p;
        while (kByteKinds[*p] == kTokenByte)
            ++p;
        out.Add(CString(reinterpret_cast<const char*>(start), static_cast<std::size_t>(p - start)));
    }
}

}  // namespace vorlane
