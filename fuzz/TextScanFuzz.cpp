// Fuzz target: the line test, the token splitter and the byte helpers of code page 936 text.
#include <string>

#include "fuzz/FuzzCheck.h"
#include "text/Bytes.h"
#include "text/LineScan.h"

using namespace vorlane;
using namespace vorlane::fuzz;

namespace {

// The separator runs of the line taken away: what the tokens must add up to.
void CheckTokens(const std::string& line, const std::string& shown)
{
    NameList tokens;
    tokens.Add(CString("kept"));
    SplitTokens(line.c_str(), tokens);
    FUZZ_CHECK(tokens.GetSize() >= 1 && tokens[0] == "kept", shown);  // appends, never empties

    std::string joined;
    int runs = 0;
    bool inToken = false;
    for (unsigned char c : line) {
        const bool sep = IsSeparatorByte(c);
        if (!sep) {
            joined += static_cast<char>(c);
            runs += inToken ? 0 : 1;
        }
        inToken = !sep;
    }
    FUZZ_CHECK(tokens.GetSize() == runs + 1, shown);
    std::string rejoined;
    for (int i = 1; i < tokens.GetSize(); ++i) {
        const CString& t = tokens[i];
        FUZZ_CHECK(!t.IsEmpty(), shown);
        for (unsigned char c : std::string(t.c_str(), t.size()))
            FUZZ_CHECK(!IsSeparatorByte(c) && c != 0, shown);
        rejoined.append(t.c_str(), t.size());
    }
    FUZZ_CHECK(rejoined == joined, shown);
}

void CheckVisible(const std::string& line, const std::string& shown)
{
    bool visible = false;
    for (unsigned char c : line)
        visible = visible || IsVisibleByte(c);
    FUZZ_CHECK(HasVisibleChar(line.c_str()) == (visible ? 1 : 0), shown);
}

// Upper-casing changes only ASCII letters that are characters of their own, keeps the
// length, and is undone by nothing a case-ignoring comparison sees.
void CheckCase(const std::string& text, const std::string& shown)
{
    std::string upper = text;
    MakeUpperAscii(upper.data(), upper.data() + upper.size());
    FUZZ_CHECK(upper.size() == text.size(), shown);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (upper[i] != text[i])
            FUZZ_CHECK(text[i] >= 'a' && text[i] <= 'z' && upper[i] == text[i] - 'a' + 'A', shown);
    }
    std::string twice = upper;
    MakeUpperAscii(twice.data(), twice.data() + twice.size());
    FUZZ_CHECK(twice == upper, shown);
    FUZZ_CHECK(SameIgnoringAsciiCase(text.data(), text.size(), upper.data(), upper.size()), shown);

    const std::size_t half = text.size() / 2;
    const std::string a = text.substr(0, half);
    const std::string b = text.substr(half);
    FUZZ_CHECK(SameIgnoringAsciiCase(a.data(), a.size(), b.data(), b.size()) ==
                   SameIgnoringAsciiCase(b.data(), b.size(), a.data(), a.size()),
               shown);
}

// Splitting a name list at its bars and joining the parts with "|" gives the list back; no
// part holds a bar that is a character of its own.
void CheckListBars(const std::string& list, const std::string& shown)
{
    const char* p = list.data();
    const char* const last = p + list.size();
    std::string rejoined;
    for (;;) {
        const char* bar = FindListBar(p, last);
        FUZZ_CHECK(bar >= p && bar <= last && (bar == last || *bar == '|'), shown);
        rejoined.append(p, bar);
        if (bar == last)
            break;
        rejoined += '|';
        p = bar + 1;
    }
    FUZZ_CHECK(rejoined == list, shown);
}

}  // namespace

VORLANE_FUZZ_TARGET(65536, kNoChoice)
{
    const std::string& text = input.bytes;
    const std::string& shown = input.shown;
    CheckCase(text, shown);
    CheckListBars(text, shown);
    // Lines as the readers hand them over: without their line end, cut at a zero byte.
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        line = line.substr(0, line.find('\0'));
        CheckVisible(line, shown);
        CheckTokens(line, shown);
        at = end + 1;
    }
}
