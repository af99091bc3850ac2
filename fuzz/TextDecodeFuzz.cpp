// Fuzz target: a file's bytes decoded as every import reads them. The decoding never fails
// here, leaves no zero byte, keeps every line (the line ends of the decoded characters), and
// keeps 8-bit text as it was; UTF-8 evidence read in two blocks equals that of the whole.
#include <algorithm>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "text/FileText.h"
#include "text/TextDecoder.h"

using namespace vorlane;
using namespace vorlane::fuzz;

namespace {

// The LF and CR characters of the text after its mark, in its encoding.
struct LineEnds {
    std::size_t lf = 0;
    std::size_t cr = 0;
};

LineEnds CountLineEnds(const std::string& bytes, const TextKind& kind)
{
    LineEnds ends;
    const bool wide = kind.encoding == TextEncoding::Utf16Le || kind.encoding == TextEncoding::Utf16Be;
    const std::size_t step = wide ? 2 : 1;
    for (std::size_t i = kind.markBytes; i + step <= bytes.size(); i += step) {
        unsigned unit = static_cast<unsigned char>(bytes[i]);
        if (kind.encoding == TextEncoding::Utf16Le)
            unit |= static_cast<unsigned>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        if (kind.encoding == TextEncoding::Utf16Be)
            unit = unit << 8 | static_cast<unsigned char>(bytes[i + 1]);
        ends.lf += unit == '\n';
        ends.cr += unit == '\r';
    }
    return ends;
}

}  // namespace

VORLANE_FUZZ_TARGET(65536, kFirstByteChooses)
{
    const std::string& bytes = input.bytes;
    const std::string& shown = input.shown;

    const TextKind kind = DetectTextKind(bytes.data(), bytes.size());
    CString text(bytes);
    FUZZ_CHECK(DecodeFileText(text), shown);
    const std::string& out = text.str();
    FUZZ_CHECK(out.find('\0') == std::string::npos, shown);

    const LineEnds in = CountLineEnds(bytes, kind);
    const std::size_t lines = in.lf > 0 ? in.lf : in.cr;
    FUZZ_CHECK(static_cast<std::size_t>(std::count(out.begin(), out.end(), '\n')) == lines, shown);
    if (kind.encoding == TextEncoding::Ansi && in.lf > 0 && bytes.find('\0') == std::string::npos)
        FUZZ_CHECK(out == bytes, shown);
    if (DecodesToItself(bytes.data(), bytes.size()))
        FUZZ_CHECK(out == bytes, shown);

    const std::size_t cut = std::min<std::size_t>(input.Choice(), bytes.size());
    Utf8Evidence whole;
    whole.Feed(bytes.data(), bytes.size());
    Utf8Evidence split;
    split.Feed(bytes.data(), cut);
    split.Feed(bytes.data() + cut, bytes.size() - cut);
    FUZZ_CHECK(split.IsUtf8() == whole.IsUtf8(), shown);
}
