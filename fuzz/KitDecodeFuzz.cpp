// Fuzz target: the kit's block decoder. A block it takes encodes back to the same bytes.
#include <cstring>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "kit/KitBlock.h"

using namespace vorlane;
using namespace vorlane::fuzz;

VORLANE_FUZZ_TARGET(1 << 20, kNoChoice)
{
    const std::string& bytes = input.bytes;
    DecodedKit decoded;
    if (!DecodeKit(bytes, decoded)) {
        FUZZ_CHECK(decoded.objects.empty(), input.shown);
        return;
    }
    std::uint32_t length = 0;
    FUZZ_CHECK(bytes.size() >= kKitHeaderBytes, input.shown);
    std::memcpy(&length, bytes.data() + 8, sizeof length);  // the block's length, little-endian
    FUZZ_CHECK(length >= kKitHeaderBytes && length <= bytes.size(), input.shown);

    std::vector<const CClipBoadBase*> objects;
    for (const auto& o : decoded.objects) {
        FUZZ_CHECK(o && o->Kind() == decoded.kind, input.shown);
        objects.push_back(o.get());
    }
    FUZZ_CHECK(EncodeKit(decoded.kind, objects) == bytes.substr(0, length), input.shown);
    const std::string text = RenderKitText(objects);
    FUZZ_CHECK(!text.empty() && text.back() == '\0', input.shown);
}
