// Registration of the kit's clipboard formats, by name, once per process.
#include "kit/KitFormat.h"

#include <atomic>

#include "platform/Sys.h"

namespace vorlane {

const KitKind kAllKitKinds[kKitKindCount] = {
    KitKind::Core, KitKind::Curve, KitKind::Discrete, KitKind::Litho,
    KitKind::PropLay, KitKind::Sample, KitKind::Symbol, KitKind::TextLay,
};

namespace {

const char* const kNames[kKitKindCount] = {
    "Vorlane Core Data v1",
    "Vorlane Curve Data v1",
    "Vorlane Discrete Data v1",
    "Vorlane Lithology Data v1",
    "Vorlane Property Layer Data v1",
    "Vorlane Sample Data v1",
    "Vorlane Symbol Data v1",
    "Vorlane Text Layer Data v1",
};

// 0 until registered. Apartments of the host may register a format that failed at start-up
// again at once; each finds the same number for the name.
std::atomic<unsigned> g_formats[kKitKindCount];

int Index(KitKind kind)
{
    return static_cast<int>(kind) - 1;
}

bool AllRegistered()
{
    for (const std::atomic<unsigned>& f : g_formats) {
        if (!f.load(std::memory_order_relaxed))
            return false;
    }
    return true;
}

}  // namespace

void Ostrevantine_LinkRes()
{
    for (int i = 0; i < kKitKindCount; ++i) {
        if (!g_formats[i].load(std::memory_order_relaxed))
            g_formats[i].store(sys::RegisterClipboardFormat(kNames[i]), std::memory_order_relaxed);
    }
}

const char* KitFormatName(KitKind kind)
{
    return kNames[Index(kind)];
}

unsigned KitFormat(KitKind kind)
{
    if (!AllRegistered())
        Ostrevantine_LinkRes();
    return g_formats[Index(kind)].load(std::memory_order_relaxed);
}

bool KitKindOfFormat(unsigned format, KitKind& kind)
{
    for (KitKind k : kAllKitKinds) {
        if (format && KitFormat(k) == format) {
            kind = k;
            return true;
        }
    }
    return false;
}

}  // namespace vorlane
