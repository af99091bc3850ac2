// The kit's eight registered clipboard formats, the kinds they carry, and the kit's null value.
#pragma once

#include <cstdint>

namespace vorlane {

// The kinds of kit object; the numbers are written into every encoded block.
enum class KitKind : std::uint16_t {
    Core = 1,
    Curve = 2,
    Discrete = 3,
    Litho = 4,
    PropLay = 5,
    Sample = 6,
    Symbol = 7,
    TextLay = 8,
};

constexpr int kKitKindCount = 8;

// The kinds in format order: Copy offers their blocks in this order.
extern const KitKind kAllKitKinds[kKitKindCount];

// A value that is missing: a point whose value column was empty in the source.
constexpr double kKitNullValue = -999.25;

// Registers the eight formats with the system (safe to call any number of times; a
// format the system refused is tried again on the next call).
void Ostrevantine_LinkRes();

// The format's registered name, e.g. "Vorlane Curve Data v1".
const char* KitFormatName(KitKind kind);

// The format's number; registers the formats first when that has not been done.
// 0 when the system refused to register it.
unsigned KitFormat(KitKind kind);

// The kind whose format has this number, or false.
bool KitKindOfFormat(unsigned format, KitKind& kind);

}  // namespace vorlane
