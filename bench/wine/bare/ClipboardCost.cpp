// The clipboard's own cost: a bare Win32 program that does with blocks of the given sizes what
// Copy and a pasting host do, the given number of times, and nothing else.
//
//   clipboard-cost ROW COUNT FORMAT_BYTES TEXT_BYTES FILE_BYTES 1|all
//
// Each round allocates a block of a registered format and a CF_TEXT block, fills them, opens,
// empties and sets the clipboard, closes it, then opens it again and reads the registered
// format's block through, on one processor (1) or all. Prints one benchmark record
// (bench/BenchRecord.h) of the given row.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/BenchRecord.h"
#include "bench/wine/WineProcessors.h"

namespace {

double Now()
{
    LARGE_INTEGER f, t;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / static_cast<double>(f.QuadPart);
}

HGLOBAL Filled(std::size_t bytes, char fill)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, bytes);
    if (!h)
        return nullptr;
    std::memset(GlobalLock(h), fill, bytes);
    GlobalUnlock(h);
    return h;
}

// One round; false when a step failed.
bool Round(UINT format, std::size_t formatBytes, std::size_t textBytes, unsigned long& sum)
{
    HGLOBAL block = Filled(formatBytes, 'b');
    HGLOBAL text = Filled(textBytes, 't');
    if (!block || !text || !OpenClipboard(nullptr))
        return false;
    EmptyClipboard();
    const bool set = SetClipboardData(format, block) && SetClipboardData(CF_TEXT, text);
    CloseClipboard();
    if (!set || !OpenClipboard(nullptr))
        return false;
    HANDLE h = GetClipboardData(format);
    const auto* p = h ? static_cast<const unsigned char*>(GlobalLock(h)) : nullptr;
    if (p) {
        const std::size_t n = GlobalSize(h);
        for (std::size_t i = 0; i < n; i += 64)
            sum += p[i];
        GlobalUnlock(h);
    }
    CloseClipboard();
    return p != nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 7) {
        std::fprintf(stderr, "usage: clipboard-cost ROW COUNT FORMAT_BYTES TEXT_BYTES FILE_BYTES 1|all\n");
        return 2;
    }
    const int count = std::atoi(argv[2]);
    const std::size_t formatBytes = std::strtoul(argv[3], nullptr, 10);
    const std::size_t textBytes = std::strtoul(argv[4], nullptr, 10);
    vorlane::bench::Record r;
    r.host = sizeof(void*) == 4 ? "wine-i686" : "wine-x86_64";
    r.row = argv[1];
    r.bytes = std::strtoul(argv[5], nullptr, 10);
    r.cpus = vorlane::bench::SetProcessors(argv[6]);
    const UINT format = RegisterClipboardFormatA("Vorlane Bench Block");
    unsigned long sum = 0;
    const double t0 = Now();
    for (int i = 0; i < count; ++i) {
        if (!Round(format, formatBytes, textBytes, sum)) {
            r.Fail("round " + std::to_string(i) + " failed");
            break;
        }
    }
    r.seconds = Now() - t0;
    r.note = std::to_string(count) + " x (" + std::to_string(formatBytes) + " + " + std::to_string(textBytes) + " bytes)";
    if (sum == 0 && r.status == "ok")
        r.Fail("nothing read back");
    return r.Print();
}
