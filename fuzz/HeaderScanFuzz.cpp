// Fuzz target: the header scans of the curve and discrete Load over a file's bytes. The
// first byte picks the scan. Names are whole words of one line; a scan gives the same twice.
#include <string>
#include <vector>

#include "automation/HeaderScan.h"
#include "fuzz/FuzzCheck.h"
#include "platform/CMemFile.h"

using namespace vorlane;
using namespace vorlane::fuzz;

namespace {

struct Scan {
    std::vector<std::string> names;
    float interval = 0;
    bool hasInterval = false;
};

Scan Run(CMemFile& file, bool curve)
{
    file.Seek(0, CFile::begin);
    NameList names;
    names.Add(CString("kept"));
    Scan out;
    if (curve) {
        const CurveHeader h = ScanCurveHeader(file, names);
        out.interval = h.fInterval;
        out.hasInterval = h.bHasInterval;
    } else {
        ScanDiscreteHeader(file, names);
    }
    for (int i = 0; i < names.GetSize(); ++i)
        out.names.emplace_back(names[i].c_str(), names[i].size());
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > 65536)
        return 0;
    HostRun run;
    const bool curve = data[0] & 1;
    const std::string text = Bytes(data + 1, size - 1);
    const std::string shown = Shown(text);
    CMemFile file;
    file.Write(text.data(), static_cast<std::uint32_t>(text.size()));

    const Scan first = Run(file, curve);
    FUZZ_CHECK(!first.names.empty() && first.names[0] == "kept", shown);  // appends, never empties
    FUZZ_CHECK(first.names.size() <= text.size() + 1, shown);
    for (std::size_t i = 1; i < first.names.size(); ++i) {
        const std::string& name = first.names[i];
        FUZZ_CHECK(!name.empty(), shown);
        FUZZ_CHECK(name.find('\n') == std::string::npos && name.find('\0') == std::string::npos, shown + "\n  name: " + Shown(name));
    }
    if (curve && !first.hasInterval)
        FUZZ_CHECK(first.interval == 0.125f, shown);

    const Scan second = Run(file, curve);
    FUZZ_CHECK(second.names == first.names && second.hasInterval == first.hasInterval, shown);
    FUZZ_CHECK(SameNumber(second.interval, first.interval), shown);
    return 0;
}
