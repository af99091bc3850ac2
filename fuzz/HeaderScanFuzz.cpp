// Fuzz target: the header scans of the curve, discrete and text layer Load over a file's
// bytes, decoded as the imports read them. The first byte picks the scan. Names come from
// one line; a scan gives the same twice.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "automation/HeaderScan.h"
#include "fuzz/FuzzCheck.h"
#include "platform/Exceptions.h"
#include "text/FileText.h"

using namespace vorlane;
using namespace vorlane::fuzz;

namespace {

struct Scan {
    std::vector<std::string> names;
    CurveHeader header;
};

Scan Run(const CString& text, bool curve)
{
    NameList names;
    names.Add(CString("kept"));
    Scan out;
    out.header = curve ? ScanCurveHeader(text, names) : ScanDiscreteHeader(text, names);
    for (int i = 0; i < names.GetSize(); ++i)
        out.names.emplace_back(names[i].c_str(), names[i].size());
    return out;
}

// The text layer scan: the top column first, as 顶深, then distinct columns; a data row
// after the header exactly when columns are named.
void CheckTextLayerScan(const CString& text, const std::string& shown)
{
    const TextLayerHeader first = ScanTextLayerHeader(text);
    FUZZ_CHECK(first.columns.empty() == (first.nDataRow < 0), shown);
    FUZZ_CHECK(first.columns.empty() || (first.nDataRow >= 1 && first.columns[0].strName == "顶深"), shown);
    std::vector<int> seen;
    for (const ColumnMapEntry& c : first.columns) {
        FUZZ_CHECK(c.nColumn >= 0 && std::find(seen.begin(), seen.end(), c.nColumn) == seen.end(), shown);
        FUZZ_CHECK(!c.strName.IsEmpty() && c.strName.str().find('\n') == std::string::npos, shown);
        seen.push_back(c.nColumn);
    }
    const TextLayerHeader second = ScanTextLayerHeader(text);
    FUZZ_CHECK(second.nDataRow == first.nDataRow && second.columns.size() == first.columns.size(), shown);
    for (std::size_t i = 0; i < first.columns.size() && i < second.columns.size(); ++i)
        FUZZ_CHECK(second.columns[i].nColumn == first.columns[i].nColumn &&
                       second.columns[i].strName == first.columns[i].strName,
                   shown);
}

}  // namespace

VORLANE_FUZZ_TARGET(65536, kFirstByteChooses)
{
    const bool curve = input.Choice() & 1;
    const std::string& bytes = input.bytes;
    const std::string& shown = input.shown;
    CString text(bytes);
    FUZZ_CHECK(DecodeFileText(text), shown);
    FUZZ_CHECK(text.str().find('\0') == std::string::npos, shown);  // a zero ends its line's text
    if (input.Choice() & 2) {
        CheckTextLayerScan(text, shown);
        return;
    }

    // A LAS file whose wrapped data break the rule of depth steps is refused, every time
    // alike, with a message that names the step.
    Scan first;
    try {
        first = Run(text, curve);
    } catch (const CImportRefusal& refusal) {
        FUZZ_CHECK(!refusal.GetErrorMessage().IsEmpty(), shown);
        bool again = false;
        try {
            Run(text, curve);
        } catch (const CImportRefusal& second) {
            again = second.GetErrorMessage() == refusal.GetErrorMessage();
        }
        FUZZ_CHECK(again, shown);
        return;
    }
    FUZZ_CHECK(!first.names.empty() && first.names[0] == "kept", shown);  // appends, never empties
    FUZZ_CHECK(first.names.size() <= text.size() + 1, shown);
    for (std::size_t i = 1; i < first.names.size(); ++i) {
        const std::string& name = first.names[i];
        FUZZ_CHECK(name.find('\n') == std::string::npos && name.find('\0') == std::string::npos, shown + "\n  name: " + Shown(name));
    }
    // The interval box starts from a usable interval or from its own default.
    const std::optional<float>& box = first.header.boxInterval;
    FUZZ_CHECK(!box || (std::isfinite(*box) && *box > 0), shown);

    const Scan second = Run(text, curve);
    FUZZ_CHECK(second.names == first.names && second.header.bLas == first.header.bLas, shown);
    FUZZ_CHECK(second.header.strIndexName == first.header.strIndexName, shown);
    FUZZ_CHECK(SameNumber(second.header.fInterval, first.header.fInterval), shown);
    FUZZ_CHECK(second.header.boxInterval.has_value() == box.has_value() &&
                   (!box || SameNumber(*second.header.boxInterval, *box)),
               shown);
    FUZZ_CHECK(second.header.depths.size() == first.header.depths.size(), shown);
}
