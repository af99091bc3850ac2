// Benchmarks of the large imports: end-to-end speed (MB/s) and peak memory over the file size.
//
//   vorlane-bench fwdtxt [rows]     LoadFwdTxt through the automation call
//   vorlane-bench paste [rows]      CCurveData::Load: publish, PasteText, a scripted OK that
//                                   keeps the 11 curve columns the header names
//   vorlane-bench discrete [rows]   DiscreteData::Load, the same way
//
// The file is generated first (1,000,000 rows by 12 columns by default, about 130 MB).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "automation/AutomationObject.h"
#include "platform/headless/Headless.h"

using namespace vorlane;

namespace {

long PeakKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    }
    return 0;
}

void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Forward-text file: keyword lines, a header of 12 columns, rows of depth and 11 values.
std::size_t WriteForwardText(const std::string& path, long rows)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs("STDEP     1000.0\nENDEP     126000.0\nRLEV      0.125\n"
               "#DEPTH GR SP AC DEN CNL RT RXO CAL PE NEU POR\n", f);
    char line[256];
    unsigned seed = 12345;
    for (long r = 0; r < rows; ++r) {
        int n = std::snprintf(line, sizeof line, "%.3f", 1000.0 + r * 0.125);
        for (int c = 0; c < 11; ++c) {
            seed = seed * 1103515245u + 12345u;
            n += std::snprintf(line + n, sizeof line - n, " %.5f", (seed >> 8) % 1000000 / 97.0);
        }
        line[n++] = '\n';
        std::fwrite(line, 1, static_cast<std::size_t>(n), f);
    }
    const long size = std::ftell(f);
    std::fclose(f);
    return static_cast<std::size_t>(size);
}

// One import of the generated file through the automation call, timed and measured.
int RunImport(const char* label, const char* progId, const char* member, long rows)
{
    const std::string path = "/tmp/vorlane-bench.txt";
    const std::size_t size = WriteForwardText(path, rows);
    ResetPeak();
    const long before = PeakKiB();

    auto object = FindClassByProgId(progId)->create();
    const MemberInfo* load = FindMember(object->GetMemberTable(), member);
    const auto t0 = std::chrono::steady_clock::now();
    const InvokeOutcome r = Invoke(*object, *load, kInvokeMethod, {Value::String(path)});
    const auto t1 = std::chrono::steady_clock::now();
    const long peak = PeakKiB();
    const InvokeOutcome count = Invoke(*object, object->GetMemberTable().members[1], kInvokePropertyGet, {});

    const double seconds = std::chrono::duration<double>(t1 - t0).count();
    const double mb = size / 1e6;
    std::printf("%s: %ld rows, %.1f MB in %.3f s = %.1f MB/s; peak memory %.1f MB = %.2f x file "
                "(before the call %.1f MB); result %s, %d objects\n",
                label, rows, mb, seconds, mb / seconds, peak / 1024.0, peak * 1024.0 / size, before / 1024.0,
                r.result.AsBool() ? "TRUE" : "FALSE", count.result.AsShort());
    std::remove(path.c_str());
    return r.result.AsBool() ? 0 : 1;
}

// The user confirms the paste dialog as it opens: the header's names are pre-selected.
void ConfirmNextDialog()
{
    headless::PushDialogScript([](headless::DialogUser& u) { u.PressOK(); });
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string what = argc > 1 ? argv[1] : "fwdtxt";
    const long rows = argc > 2 ? std::atol(argv[2]) : 1000000;
    headless::Reset();
    if (what == "fwdtxt")
        return RunImport("LoadFwdTxt", "Vorlane.CurveData", "LoadFwdTxt", rows);
    if (what == "paste") {
        ConfirmNextDialog();
        return RunImport("curve Load (paste dialog)", "Vorlane.CurveData", "Load", rows);
    }
    if (what == "discrete") {
        ConfirmNextDialog();
        return RunImport("discrete Load (paste dialog)", "Vorlane.DiscreteData", "Load", rows);
    }
    std::fprintf(stderr, "usage: vorlane-bench fwdtxt|paste|discrete [rows]\n");
    return 2;
}
