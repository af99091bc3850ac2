// Fuzz target: the kit's block decoder. A block it takes encodes back to the same bytes.
#include <cstring>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "kit/KitBlock.h"

using namespace vorlane;
using namespace vorlane::fuzz;

// Feeds raw bytes to DecodeKit and checks both outcomes. A refusal must leave no objects behind;
// an accepted block must state a length that fits the input, hold objects of its one kind, and
// both encode and render again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 20)
        return 0;
    const std::string bytes = Bytes(data, size);
    DecodedKit decoded;
    if (!DecodeKit(bytes, decoded)) {
        FUZZ_CHECK(decoded.objects.empty(), Shown(bytes));
        return 0;
    }
    std::uint32_t length = 0;
    FUZZ_CHECK(size >= kKitHeaderBytes, Shown(bytes));
    std::memcpy(&length, data + 8, sizeof length);  // the block's length, little-endian
    FUZZ_CHECK(length >= kKitHeaderBytes && length <= size, Shown(bytes));

    std::vector<const CClipBoadBase*> objects;
    for (const auto& o : decoded.objects) {
        FUZZ_CHECK(o && o->Kind() == decoded.kind, Shown(bytes));
        objects.push_back(o.get());
    }
    // The input may run on past the block, so only its first length bytes are compared: length 800
    // in a 1000-byte input leaves the last 200 out.
    FUZZ_CHECK(EncodeKit(decoded.kind, objects) == bytes.substr(0, length), Shown(bytes));
    const std::string text = RenderKitText(objects);
    FUZZ_CHECK(!text.empty() && text.back() == '\0', Shown(bytes));
    return 0;
}
