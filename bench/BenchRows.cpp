// The native rows: each times its work on the headless back end and checks it was done.
#include "bench/BenchRows.h"

#include <sched.h>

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
#include "bench/BenchRowTable.h"
#include "bench/KitRecords.h"
#include "kit/CCurverClipboard.h"
#include "kit/KitBlock.h"
#include "platform/GridView.h"
#include "platform/ParallelParts.h"
#include "platform/headless/Headless.h"

namespace vorlane::bench {

namespace {

constexpr int kCurves = 11;  // the generated forward text's curve columns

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

// What the sequence's Copy(n) of every curve must do at the least, with no number formatted
// or parsed and no memory fresh: for each curve a block of the curve format's size and one of
// the text's (the sizes one real Copy gives, found before the clock starts), written in parts
// on the team of one call as Copy writes them, and the curve block read back into the floats
// of a curve in parts as the host's paste reads it. The blocks are two pairs made and touched
// before the clock starts, used in turn (the clipboard holds one pair while the next is
// written), so no page is new. The bound of the sequence leaves its Copy(n) 0.3 x
// LoadFwdTxt's time; this is the part of that time that is only moving memory.
void CopyFloor(const std::string& path, long rows, Record& r)
{
    auto o = Make("Vorlane.CurveData");
    std::string kitBytes, textBytes;
    if (!Call(*o, "LoadFwdTxt", {Value::String(path)}) || !Call(*o, "Copy", {Value::Short(0)}) ||
        !headless::ClipboardBytes(headless::FormatNumber(KitFormatName(KitKind::Curve)), kitBytes) ||
        !headless::ClipboardBytes(sys::kCfText, textBytes))
        return r.Fail("no Copy to take the block sizes from");
    o.reset();
    headless::Reset();
    const std::size_t kitSize = kitBytes.size(), textSize = textBytes.size();
    const std::size_t points = static_cast<std::size_t>(rows);
    if (kitSize < 16 * points)
        return r.Fail("a curve block of " + std::to_string(kitSize) + " bytes");
    const std::size_t first = kitSize - 16 * points;  // the records end the block
    std::vector<char> kit[2] = {std::vector<char>(kitSize, 1), std::vector<char>(kitSize, 1)};
    std::vector<char> text[2] = {std::vector<char>(textSize, 1), std::vector<char>(textSize, 1)};
    std::vector<float> floats(2 * points, 1);
    const int parts = PartsFor(kitSize, 1 << 20);
    auto slice = [parts](std::size_t size, int i) { return std::make_pair(size * i / parts, size * (i + 1) / parts); };
    double sum = 0;
    Timer t;
    for (int n = 0; n < kCurves; ++n) {
        const PartTeamScope team;  // one call's threads, as a Copy has
        char* const k = kit[n % 2].data();
        char* const x = text[n % 2].data();
        RunParts(parts, [&](int i) {
            const auto [kf, kl] = slice(kitSize, i);
            const auto [xf, xl] = slice(textSize, i);
            std::memset(k + kf, '?' + n % 2, kl - kf);  // numbers near 0.0005
            std::memset(x + xf, 't' + n, xl - xf);
        });
        RunParts(parts, [&](int i) {
            const auto [f, l] = slice(2 * points, i);
            for (std::size_t j = f; j < l; ++j) {
                double v;
                std::memcpy(&v, k + first + 8 * j, 8);
                floats[j] = static_cast<float>(v);
            }
        });
        sum += floats[2 * points - 1];
    }
    r.seconds = t.Seconds();
    r.peak = PeakBytes();
    r.note = std::to_string(kCurves) + " x (" + std::to_string(kitSize) + " + " + std::to_string(textSize) +
             " bytes), sum " + std::to_string(sum);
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

// Keeps the process on the processor it runs on ("1") or on every one of its mask ("all");
// the threads it starts later inherit the mask. Gives the processors of the mask.
int SetProcessors(const std::string& cpus)
{
    cpu_set_t mask;
    CPU_ZERO(&mask);
    if (OneProcessor(cpus.c_str())) {
        const int here = sched_getcpu();
        CPU_SET(here < 0 ? 0 : here, &mask);
        sched_setaffinity(0, sizeof mask, &mask);
    }
    if (sched_getaffinity(0, sizeof mask, &mask) != 0)
        return 0;
    return CPU_COUNT(&mask);
}

// A paste dialog over a wide file: the time until it is open with the file in its grid (what
// the user waits for before the dialog can be used), then Cancel. The grid must hold every
// column and row.
void WideDialog(const BenchRow& entry, const std::string& path, long rows, Record& r)
{
    constexpr int kGridControl = 8006;
    Timer t;
    int columns = -1;
    int gridRows = -1;
    headless::PushDialogScript([&](headless::DialogUser& u) {
        r.seconds = t.Seconds();
        r.peak = PeakBytes();
        if (GridView* grid = u.Grid(kGridControl)) {
            columns = grid->ColCount();
            gridRows = grid->RowCount();
        }
        u.PressCancel();
    });
    auto o = Make(entry.progId);
    Call(*o, "Load", {Value::Path(path)});
    if (columns < 0)
        return r.Fail("no dialog opened");
    if (columns != entry.objects || gridRows < rows + 1)
        r.Fail(std::to_string(columns) + " columns, " + std::to_string(gridRows) + " rows in the grid");
}

void Run(const BenchRow& entry, const std::string& path, long records, Record& r)
{
    switch (entry.work) {
    case RowWork::BareLoop: {
        Timer t;
        Bare(path, records, r);
        r.seconds = t.Seconds();
        r.peak = PeakBytes();
        return;
    }
    case RowWork::ForwardText:
        return ForwardText(path, entry.objects, records, r);
    case RowWork::Sequence:
        return Sequence(path, records, r);
    case RowWork::CopyFloor:
        return CopyFloor(path, records, r);
    case RowWork::PasteLoad:
        if (entry.kit == KitKind::Discrete)
            return Paste<DiscreteData>(entry.progId, path, entry.objects, records, r);
        return Paste<CCurveData>(entry.progId, path, entry.objects, records, r);
    case RowWork::PlainLoad:
        return Plain(entry.progId, entry.kit, path, records, r);
    case RowWork::WideDialog:
        return WideDialog(entry, path, records, r);
    case RowWork::Clipboard:
    case RowWork::TooLarge:
        break;
    }
    r.Fail("not a native row");
}

}  // namespace

int RunRow(const std::string& row, const std::string& path, long records, const std::string& cpus)
{
    const BenchRow* entry = FindRow(row.c_str());
    if (!entry || !(entry->hosts & kNative)) {
        std::fprintf(stderr, "unknown row %s\n", row.c_str());
        return 2;
    }
    headless::Reset();
    Record r;
    r.host = "native";
    r.row = row;
    r.cpus = SetProcessors(cpus);
    r.bytes = FileBytes(path);
    ResetPeak();
    Run(*entry, path, records, r);
    return r.Print();
}

void PrintRows(const std::string& host)
{
    const unsigned want = host == "wine" ? kWine : kNative;
    for (const BenchRow& r : kBenchRows) {
        if (r.hosts & want)
            std::printf("%s %s %s %ld\n", r.name, r.work == RowWork::Clipboard ? "clipboard" : "run", r.file, r.records);
    }
}

}  // namespace vorlane::bench
