// Fuzz target: each kind's text reader. The first byte picks the kind, the rest is the text
// on the clipboard. What a reader takes survives the kit's own rendering and block.
#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "kit/CClipboardKit.h"
#include "kit/KitBlock.h"
#include "platform/CMemFile.h"
#include "platform/headless/Headless.h"

using namespace vorlane;
using namespace vorlane::fuzz;

namespace {

// The closed storing archive an import hands to LoadText.
struct ClosedArchive {
    CMemFile mem;
    CArchive ar{&mem, CArchive::store};
    ClosedArchive() { ar.Close(); }
};

bool Read(CClipBoadBase& object, const std::string& text)
{
    headless::PutClipboardText(text);
    ClosedArchive step;
    return object.LoadText(step.ar) != 0;
}

std::string Rendered(const CClipBoadBase& object)
{
    std::string text = RenderKitText({&object});
    text.pop_back();  // the terminating zero
    return text;
}

std::size_t Rows(const std::string& rendered)
{
    std::size_t n = 0;
    for (char c : rendered)
        n += c == '\n';
    return n - 1;  // the header row
}

bool HasLoneCr(const std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))
            return true;
    }
    return false;
}

std::map<unsigned, std::string> ClipboardContent()
{
    std::map<unsigned, std::string> content;
    for (unsigned f : headless::ClipboardFormats())
        headless::ClipboardBytes(f, content[f]);
    return content;
}

// A plain loader's LoadText straight into the kind's block, with room from the text's size
// and line ends, and its hand-over: the clipboard content of LoadText and Copy.
std::map<unsigned, std::string> LoadedOnce(KitKind kind, const std::string& text, bool* taken)
{
    headless::PutClipboardText(text);
    ClosedArchive step;
    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    *taken = LoadTextAndCopyOnce(NewKitObject(kind), step.ar, text.size(), lines) != 0;
    return ClipboardContent();
}

}  // namespace

VORLANE_FUZZ_TARGET(65536, kFirstByteChooses)
{
    const KitKind kind = kAllKitKinds[input.Choice() % kKitKindCount];
    const std::string& text = input.bytes;
    const std::string& shown = input.shown;

    std::unique_ptr<CClipBoadBase> a = NewKitObject(kind);
    const std::string empty = Rendered(*a);
    bool once = false;
    const auto loadedOnce = LoadedOnce(kind, text, &once);
    if (!Read(*a, text)) {
        FUZZ_CHECK(Rendered(*a) == empty, shown);  // a refused text leaves the object as it was
        FUZZ_CHECK(!once && loadedOnce == ClipboardContent(), shown);
        return;
    }
    const CClipBoadBase* one = a.get();
    FUZZ_CHECK(once && CopyKitObjects(&one, 1) == 1 && loadedOnce == ClipboardContent(), shown);
    const std::string ra = Rendered(*a);
    std::size_t lines = 1;
    for (char c : text)
        lines += c == '\n' || c == '\r';
    FUZZ_CHECK(Rows(ra) >= 1 && Rows(ra) <= lines, shown);

    // The rendering is a text of the kind: read back, it gives every record again, and the
    // same records where no text held a tab or zero byte (the rendering writes spaces for
    // them). A CR inside a line, which the rendering also writes as a space, can split a
    // code into two words: such texts are left out.
    if (!HasLoneCr(text)) {
        std::unique_ptr<CClipBoadBase> b = NewKitObject(kind);
        FUZZ_CHECK(Read(*b, ra), shown + "\n  rendered: " + Shown(ra));
        const std::string rb = Rendered(*b);
        FUZZ_CHECK(Rows(rb) == Rows(ra), shown + "\n  rendered: " + Shown(ra));
        if (text.find_first_of(std::string("\t\0", 2)) == std::string::npos)
            FUZZ_CHECK(rb == ra, shown + "\n  rendered: " + Shown(ra) + "\n  read back: " + Shown(rb));
    }

    // The block carries the object exactly.
    const std::string block = EncodeKit(kind, {a.get()});
    DecodedKit decoded;
    FUZZ_CHECK(DecodeKit(block, decoded) && decoded.kind == kind && decoded.objects.size() == 1, shown);
    FUZZ_CHECK(EncodeKit(kind, {decoded.objects[0].get()}) == block, shown);
    FUZZ_CHECK(Rendered(*decoded.objects[0]) == ra, shown);
}
