// The clipboard's own cost: a bare Win32 program that does with blocks of the given sizes what
// the DLL and a pasting host do, and nothing else.
//
//   clipboard-cost ROW FORMAT_BYTES TEXT_BYTES FILE_BYTES 1|all [RAW_BYTES]
//
// Each round allocates a block of a registered format and a CF_TEXT block, fills them, opens,
// empties and sets the clipboard and closes it. Without RAW_BYTES (the sequence's Copy(n)) it
// then opens the clipboard again and reads the registered format's block through, as the host
// pastes it. With RAW_BYTES (a plain loader's LoadCopy) the round begins with the publication
// of a raw text of that size as the clipboard's only content, read back through as the
// loader's reader takes it, and the hand-over is not read back (the host's paste is not
// timed there). The rounds are the row's objects in the row table (11 for the sequence).
// Runs on one processor (1) or all, and prints one benchmark record (bench/BenchRecord.h) of
// the given row.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/BenchRecord.h"
#include "bench/BenchRowTable.h"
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

// Reads the block of the format through, adding every 64th byte to sum; false when absent.
bool ReadThrough(UINT format, unsigned long& sum)
{
    if (!OpenClipboard(nullptr))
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

// Empties the clipboard and sets the blocks (CF_TEXT last); false when a step failed.
bool SetBlocks(UINT format, HGLOBAL block, HGLOBAL text)
{
    if (!text || (format && !block) || !OpenClipboard(nullptr))
        return false;
    EmptyClipboard();
    const bool set = (!format || SetClipboardData(format, block)) && SetClipboardData(CF_TEXT, text);
    CloseClipboard();
    return set;
}

// One round; false when a step failed.
bool Round(UINT format, std::size_t formatBytes, std::size_t textBytes, std::size_t rawBytes, unsigned long& sum)
{
    if (rawBytes && (!SetBlocks(0, nullptr, Filled(rawBytes, 'r')) || !ReadThrough(CF_TEXT, sum)))
        return false;
    if (!SetBlocks(format, Filled(formatBytes, 'b'), Filled(textBytes, 't')))
        return false;
    return rawBytes || ReadThrough(format, sum);
}

}  // namespace

int main(int argc, char** argv)
{
    const vorlane::bench::BenchRow* entry = argc >= 6 ? vorlane::bench::FindRow(argv[1]) : nullptr;
    if (!entry) {
        std::fprintf(stderr, "usage: clipboard-cost ROW FORMAT_BYTES TEXT_BYTES FILE_BYTES 1|all [RAW_BYTES]\n");
        return 2;
    }
    const int count = entry->objects;
    const std::size_t formatBytes = std::strtoul(argv[2], nullptr, 10);
    const std::size_t textBytes = std::strtoul(argv[3], nullptr, 10);
    const std::size_t rawBytes = argc > 6 ? std::strtoul(argv[6], nullptr, 10) : 0;
    vorlane::bench::Record r;
    r.host = sizeof(void*) == 4 ? "wine-i686" : "wine-x86_64";
    r.row = argv[1];
    r.bytes = std::strtoul(argv[4], nullptr, 10);
    r.cpus = vorlane::bench::SetProcessors(argv[5]);
    const UINT format = RegisterClipboardFormatA("Vorlane Bench Block");
    unsigned long sum = 0;
    const double t0 = Now();
    for (int i = 0; i < count; ++i) {
        if (!Round(format, formatBytes, textBytes, rawBytes, sum)) {
            r.Fail("round " + std::to_string(i) + " failed");
            break;
        }
    }
    r.seconds = Now() - t0;
    r.note = std::to_string(count) + " x (" + (rawBytes ? std::to_string(rawBytes) + " raw, then " : std::string()) +
             std::to_string(formatBytes) + " + " + std::to_string(textBytes) + " bytes)";
    if (sum == 0 && r.status == "ok")
        r.Fail("nothing read back");
    return r.Print();
}
