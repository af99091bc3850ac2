// The native rows: each times its work on the headless back end and checks it was done.
#include "bench/BenchRows.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "automation/AutomationObject.h"
#include "automation/CCurveData.h"
#include "automation/DiscreteData.h"
#include "bench/BenchRecord.h"
#include "bench/KitRecords.h"
#include "kit/CCurverClipboard.h"
#include "kit/KitBlock.h"
#include "platform/headless/Headless.h"

namespace vorlane::bench {

namespace {

// The generated header names 12 columns and the first is the depth, so 11 curves are expected.
constexpr int kCurves = 11;  // the generated forward text's curve columns
constexpr int kWideCurves = 47;  // the wide one's (fwdtxt48-inrange)

// Scans the status text for the line that starts with the field name. The name must include its
// colon: atol starts right after it, skips the blanks and stops at the unit, and the kB figure
// becomes bytes. Gives 0 when the file or the field is absent.
std::size_t StatusBytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return static_cast<std::size_t>(std::atol(line.c_str() + std::strlen(field))) * 1024;
    }
    return 0;
}

// Set by ResetPeak and subtracted by PeakBytes, so a row's peak leaves out what the process
// already held.
std::size_t g_baseline = 0;  // resident bytes when the row started

// The peak resident memory since ResetPeak, above what the process held then.
std::size_t PeakBytes()
{
    const std::size_t hwm = StatusBytes("VmHWM:");
    // The sizes are unsigned, so a mark at or below the baseline gives 0 instead of wrapping
    // round. Record reads 0 as "not measured".
    return hwm > g_baseline ? hwm - g_baseline : 0;
}

// Must run before the work of a row. Writing 5 to clear_refs sets the kernel's high-water mark
// back to the present resident size. The temporary stream closes at the end of its statement, so
// the reset has taken place before the baseline is read.
void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
    g_baseline = StatusBytes("VmRSS:");
}

// Opens the file positioned at its end, where the read position equals the size; 0 when it can't
// be opened.
std::size_t FileBytes(const std::string& path)
{
    std::ifstream f(path, std::ios::binary | std::ios::ate);
    return f ? static_cast<std::size_t>(f.tellg()) : 0;
}

// Runs from construction. Seconds() reads the time so far without stopping it, and the steady
// clock keeps changes of the system time out of the result.
class Timer {
public:
    Timer() : m_t0(std::chrono::steady_clock::now()) {}
    double Seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_t0).count(); }

private:
    std::chrono::steady_clock::time_point m_t0;
};

// Looks the member up by name, as an automation host would. The name must be in the object's
// table, since the lookup result is dereferenced at once. True needs both a completed call and a
// TRUE result.
bool Call(AutomationObject& o, const char* member, std::vector<Value> args)
{
    const InvokeOutcome r = Invoke(o, *FindMember(o.GetMemberTable(), member), kInvokeMethod, args);
    return r.status == InvokeStatus::Ok && r.result.AsBool();
}

std::unique_ptr<AutomationObject> Make(const char* progId)
{
    return FindClassByProgId(progId)->create();
}

// The curves LoadFwdTxt left in the object: the given number, of rows points each.
void CheckCurves(const CCurveData& data, int curves, long rows, Record& r)
{
    // The kit's size and the object's own count must both match; the message shows only the kit's
    // size.
    if (data.m_kit.GetSize() != curves || data.m_nCount != curves)
        return r.Fail(std::to_string(data.m_kit.GetSize()) + " curves, not " + std::to_string(curves));
    for (int n = 0; n < curves; ++n) {
        const auto* curve = static_cast<const CCurverClipboard*>(data.m_kit.GetData(n));
        // The first curve of a wrong length ends the check. With rows 0, as for the blank-line
        // file, every curve must exist and be empty.
        if (curve->m_arrData.GetSize() != rows)
            return r.Fail("curve " + std::to_string(n) + " has " + std::to_string(curve->m_arrData.GetSize()) + " points");
    }
}

// The bare loop: blocks of the file, lines, tokens at tab, space and comma, from_chars.
void Bare(const std::string& path, long rows, Record& r)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::vector<char> buffer(1 << 20);
    // Bytes of an unfinished line, carried to the front of the buffer for the next read.
    std::size_t kept = 0;
    long values = 0;
    double sum = 0;
    auto line = [&](const char* p, const char* end) {
        // The keyword lines hold numbers too (STDEP 1000.0), which would spoil the count of values
        // if they were parsed.
        if (p == end || *p == '#' || (*p >= 'A' && *p <= 'Z'))
            return;  // the keyword and header lines
        while (p < end) {
            // A run of separators counts as one. After trailing separators the token is empty,
            // which the test below passes over.
            while (p < end && (*p == ' ' || *p == '\t' || *p == ','))
                ++p;
            const char* token = p;
            while (p < end && *p != ' ' && *p != '\t' && *p != ',')
                ++p;
            double v = 0;
            if (token < p && std::from_chars(token, p, v).ec == std::errc()) {
                sum += static_cast<float>(v);
                ++values;
            }
        }
    };
    for (;;) {
        // Fills the buffer behind the carried bytes: with 30 kept, the next read asks for
        // 1,048,546 of the 1,048,576. Each line has to be shorter than the buffer, because a read
        // with no room left returns 0, just like the end of the file.
        const std::size_t got = std::fread(buffer.data() + kept, 1, buffer.size() - kept, f);
        const std::size_t n = kept + got;
        const char* p = buffer.data();
        const char* end = p + n;
        for (const char* nl; (nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))); p = nl + 1)
            line(p, nl);
        // The loop above left p just past the last newline, so what remains is the start of a line
        // still to be completed.
        kept = static_cast<std::size_t>(end - p);
        if (got == 0) {
            // A last line without a newline is still parsed; after a final newline this range is
            // empty and ignored.
            line(p, end);
            break;
        }
        // The carried bytes may overlap their new place, hence memmove and not memcpy.
        std::memmove(buffer.data(), p, kept);
    }
    std::fclose(f);
    // Each row holds the depth and 11 values, so 1,000 rows must give 12,000 numbers.
    if (values != rows * (kCurves + 1))
        r.Fail(std::to_string(values) + " values read");
    r.note = "sum " + std::to_string(sum);
}

// The object is made before the timer starts, and time and peak are taken before the curves are
// checked, so the figures cover the import alone.
void ForwardText(const std::string& path, int curves, long rows, Record& r)
{
    auto o = Make("Vorlane.CurveData");
    Timer t;
    const bool ok = Call(*o, "LoadFwdTxt", {Value::String(path)});
    r.seconds = t.Seconds();
    r.peak = PeakBytes();
    if (!ok)
        return r.Fail("LoadFwdTxt returned FALSE");
    CheckCurves(static_cast<CCurveData&>(*o), curves, rows, r);
}

// LoadFwdTxt, then for every curve Copy(n) and the host pasting the curve block.
void Sequence(const std::string& path, long rows, Record& r)
{
    auto o = Make("Vorlane.CurveData");
    long pasted = 0;
    std::size_t blockBytes = 0, textBytes = 0;
    Timer t;
    bool ok = Call(*o, "LoadFwdTxt", {Value::String(path)});
    // The first Copy that returns FALSE ends the loop, and ok then carries the failure to the
    // check below.
    for (short n = 0; ok && n < kCurves; ++n) {
        ok = Call(*o, "Copy", {Value::Short(n)});
        // Declared inside the loop, so one decoded curve is released before the next is pasted and
        // the peak never includes all 11 together.
        DecodedKit kit;
        // A paste that fails adds nothing here; it shows up later as a shortfall in the points
        // pasted.
        if (ok && PasteKit(KitKind::Curve, kit) && kit.objects.size() == 1)
            pasted += static_cast<const CCurverClipboard&>(*kit.objects[0]).m_arrData.GetSize();
    }
    r.seconds = t.Seconds();
    r.peak = PeakBytes();
    // Read after time and peak are taken, so this copy of the clipboard affects neither. The sizes
    // are those of the last curve copied.
    std::string bytes;
    if (headless::ClipboardBytes(headless::FormatNumber(KitFormatName(KitKind::Curve)), bytes))
        blockBytes = bytes.size();
    if (headless::ClipboardBytes(sys::kCfText, bytes))
        textBytes = bytes.size();
    r.note = "last blocks " + std::to_string(blockBytes) + " + " + std::to_string(textBytes) + " bytes";
    if (!ok)
        return r.Fail("LoadFwdTxt or Copy returned FALSE");
    if (pasted != rows * kCurves)
        r.Fail(std::to_string(pasted) + " points pasted");
}

// A paste dialog confirmed as it opens (the header's names pre-selected), every row in range.
template <class Data>
void Paste(const char* progId, const std::string& path, int curves, long rows, Record& r)
{
    // Queued before the call, because the dialog opens inside Load and needs its answer there.
    headless::PushDialogScript([](headless::DialogUser& u) { u.PressOK(); });
    auto o = Make(progId);
    Timer t;
    const bool ok = Call(*o, "Load", {Value::String(path)});
    r.seconds = t.Seconds();
    r.peak = PeakBytes();
    if (!ok)
        return r.Fail("Load returned FALSE");
    // Data must be the class that progId creates; the cast doesn't check it.
    const Data& data = static_cast<const Data&>(*o);
    long points = 0;
    // Adds up the records of all objects. The check compares the number of objects and this total,
    // not the length of each object.
    for (int n = 0; n < data.m_kit.GetSize(); ++n)
        points += KitRecords(*data.m_kit.GetData(n));
    if (data.m_kit.GetSize() != curves || points != rows * curves)
        r.Fail(std::to_string(data.m_kit.GetSize()) + " objects, " + std::to_string(points) + " points built");
}

// A plain loader's LoadCopy; the block it put on the clipboard must hold every record.
void Plain(const char* progId, KitKind kind, const std::string& path, long records, Record& r)
{
    auto o = Make(progId);
    Timer t;
    const bool ok = Call(*o, "LoadCopy", {Value::String(path), Value::String(nullptr)});
    r.seconds = t.Seconds();
    r.peak = PeakBytes();
    if (!ok)
        return r.Fail("LoadCopy returned FALSE");
    // Decoded only after the peak is read, so the check's own memory isn't charged to the loader.
    DecodedKit kit;
    if (!PasteKit(kind, kit) || kit.objects.size() != 1)
        return r.Fail("no block of the kind on the clipboard");
    const long got = KitRecords(*kit.objects[0]);
    if (got != records)
        r.Fail(std::to_string(got) + " records of " + std::to_string(records));
}

struct PlainRow {
    const char* row;
    const char* progId;
    KitKind kind;
};

// The symbol-blank row uses the symbol loader again; only its input file differs.
const PlainRow kPlain[] = {
    {"core", "Vorlane.CoreData", KitKind::Core},
    {"litho", "Vorlane.LithologyData", KitKind::Litho},
    {"proplay", "Vorlane.PropLayData", KitKind::PropLay},
    {"sample", "Vorlane.SampleData", KitKind::Sample},
    {"symbol", "Vorlane.SymbolData", KitKind::Symbol},
    {"textlay", "Vorlane.TextLayData", KitKind::TextLay},
    {"symbol-blank", "Vorlane.SymbolData", KitKind::Symbol},
};

}  // namespace

// Dispatches on the row's name and prints one record. Returns 0 when the row passed, 1 when it
// failed, and 2 for an unknown name, in which case no record is printed.
int RunRow(const std::string& row, const std::string& path, long records)
{
    headless::Reset();
    Record r;
    r.host = "native";
    r.row = row;
    r.bytes = FileBytes(path);
    // Comes after the reset of the back end and the file size query, so their memory belongs to
    // the baseline.
    ResetPeak();
    if (row == "bare") {
        Timer t;
        Bare(path, records, r);
        r.seconds = t.Seconds();
        // Bare has freed its buffer by now, but the high-water mark still includes it.
        r.peak = PeakBytes();
    } else if (row == "fwdtxt") {
        ForwardText(path, kCurves, records, r);
    } else if (row == "fwdtxt-blank") {
        // The records argument isn't used here: the header's 2,000 names less the depth give 1,999
        // curves.
        ForwardText(path, 1999, 0, r);  // a header of 2,000 names and no rows: empty curves
    } else if (row == "sequence") {
        Sequence(path, records, r);
    } else if (row == "paste") {
        Paste<CCurveData>("Vorlane.CurveData", path, kCurves, records, r);
    } else if (row == "discrete") {
        Paste<DiscreteData>("Vorlane.DiscreteData", path, kCurves, records, r);
    } else if (row == "fwdtxt48") {
        ForwardText(path, kWideCurves, records, r);
    } else if (row == "paste48") {
        Paste<CCurveData>("Vorlane.CurveData", path, kWideCurves, records, r);
    } else if (row == "discrete48") {
        Paste<DiscreteData>("Vorlane.DiscreteData", path, kWideCurves, records, r);
    } else {
        const PlainRow* plain = nullptr;
        // Keeps the last match; the names in the table are distinct, so there is one at most.
        for (const PlainRow& p : kPlain)
            plain = row == p.row ? &p : plain;
        if (!plain) {
            std::fprintf(stderr, "unknown row %s (rows: %s)\n", row.c_str(), RowNames());
            return 2;
        }
        Plain(plain->progId, plain->kind, path, records, r);
    }
    return r.Print();
}

const char* RowNames()
{
    // Kept by hand: a row added to RunRow or kPlain must be added here as well to appear in the
    // usage text.
    return "bare fwdtxt sequence paste discrete fwdtxt48 paste48 discrete48 core litho proplay sample symbol textlay fwdtxt-blank symbol-blank";
}

}  // namespace vorlane::bench
