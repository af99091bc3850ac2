// Whole kit blocks: encoding a kind's objects, decoding a block back, the CF_TEXT rendering.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/CClipBoadBase.h"

namespace vorlane {

constexpr std::uint32_t kKitMagic = 0x544B4C56;  // the bytes "VLKT"
constexpr std::uint16_t kKitVersion = 1;
constexpr std::size_t kKitHeaderBytes = 16;      // magic, version, kind, length, count

// A new, empty object of the kind.
std::unique_ptr<CClipBoadBase> NewKitObject(KitKind kind);

// The block of one kind: header, then each object's name and body, in the given order.
// Every object must be of that kind.
std::string EncodeKit(KitKind kind, const std::vector<const CClipBoadBase*>& objects);
// The same in two steps, for a block written in place: its exact size, then its bytes
// into memory of that size.
std::size_t EncodedKitSize(KitKind kind, const std::vector<const CClipBoadBase*>& objects);
void EncodeKitInto(char* memory, std::size_t size, KitKind kind, const std::vector<const CClipBoadBase*>& objects);

struct DecodedKit {
    KitKind kind = KitKind::Core;
    std::vector<std::unique_ptr<CClipBoadBase>> objects;
};

// Reads a block back. False, with out.objects empty, for anything that is not a whole,
// consistent block of this version: wrong magic or version, unknown kind, a length beyond
// the bytes, counts or strings running past the end, bytes left over inside the length.
// Bytes after the block's length are ignored (a system may round a block up).
bool DecodeKit(const std::string& bytes, DecodedKit& out);
bool DecodeKit(const char* bytes, std::size_t size, DecodedKit& out);

// The tab-separated rendering of the objects, one section each in the given order,
// sections separated by an empty line; CR LF line ends, zero-terminated.
std::string RenderKitText(const std::vector<const CClipBoadBase*>& objects);
// The same into a writer (without the terminating zero).
void RenderKitText(const std::vector<const CClipBoadBase*>& objects, KitTextWriter& out);

// Reads the kind's format from the clipboard and decodes it; false when absent or garbled.
bool PasteKit(KitKind kind, DecodedKit& out);

}  // namespace vorlane
