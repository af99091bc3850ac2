// The table: one line per row (its runs merged), ratios to the LoadFwdTxt row of the same host, targets judged.
#include "bench/BenchTable.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/BenchRecord.h"

namespace vorlane::bench {

namespace {

// Starts with one empty field and opens another at each tab, so empty fields survive: "a\t\tb"
// gives "a", "" and "b". Line-end characters are dropped, so input with CR LF reads the same.
std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> out(1);
    for (char c : line) {
        if (c == '\t')
            out.emplace_back();
        else if (c != '\n' && c != '\r')
            out.back() += c;
    }
    return out;
}

// Takes the fields in the order Record::Print writes them. A number that can't be read becomes 0.
bool ReadRecord(const std::string& line, Record& r)
{
    const std::vector<std::string> f = SplitTabs(line);
    // The note may be missing, but the six fields before it may not. Other text mixed into the
    // input mostly fails this test and is skipped by the caller.
    if (f.size() < 6)
        return false;
    r.host = f[0];
    r.row = f[1];
    r.bytes = std::strtoull(f[2].c_str(), nullptr, 10);
    r.seconds = std::atof(f[3].c_str());
    r.peak = std::strtoull(f[4].c_str(), nullptr, 10);
    r.status = f[5];
    r.note = f.size() > 6 ? f[6] : "";
    return true;
}

// Returns the first match or null. The pointer leads into the vector, so the vector must not grow
// while it is in use.
const Record* Find(const std::vector<Record>& all, const std::string& host, const char* row)
{
    for (const Record& r : all) {
        if (r.host == host && r.row == row)
            return &r;
    }
    return nullptr;
}

// The runs of one row (rounds of the whole benchmark) as one record: the fastest time with
// its note, the largest peak, and a failure of any run.
struct Row {
    // Starts as a copy of the first run; its file size stays that of the first run.
    Record record;
    int runs = 0;
};

// Host and row name together are the key. Runs of 2.1 s with 300 MB and 1.9 s with 280 MB merge to
// 1.9 s with 300 MB, so the two figures may come from different runs.
void AddRun(std::vector<Row>& rows, const Record& r)
{
    for (Row& row : rows) {
        Record& kept = row.record;
        if (kept.host != r.host || kept.row != r.row)
            continue;
        ++row.runs;
        // On equal times the earlier run's note stays.
        if (r.seconds < kept.seconds) {
            kept.seconds = r.seconds;
            kept.note = r.note;
        }
        if (r.peak > kept.peak)
            kept.peak = r.peak;
        // The first failure is kept, and a later good run doesn't clear it.
        if (r.status != "ok" && kept.status == "ok")
            kept.status = r.status;
        return;
    }
    rows.push_back({r, 1});
}

// In units of 1,000,000 bytes: 130 MB in 0.5 s gives 260. A record without a time gives 0 and
// avoids a division by zero.
double Speed(const Record& r) { return r.seconds > 0 ? r.bytes / 1e6 / r.seconds : 0; }
double PeakRatio(const Record& r) { return r.bytes ? static_cast<double>(r.peak) / r.bytes : 0; }

// What a row is measured against, and whether it meets it.
struct Judgement {
    std::string target;
    // Stays false when no target applies or a row needed for the comparison is absent; the table
    // then leaves the target column empty.
    bool known = false;
    bool met = false;
};

// The paste rows over the 48-column file: against LoadFwdTxt of the same file, and per byte
// no slower than the same path over the 12-column file.
bool IsWidePaste(const std::string& row)
{
    return row == "paste48" || row == "discrete48";
}

// Reports through the caller's set, which fills in the judgement. Returning without calling it
// leaves the row without a target.
template <class Set>
void JudgeWidePaste(const std::vector<Record>& all, const Record& r, Set& set)
{
    const Record* fwd = Find(all, r.host, "fwdtxt48");
    // Cuts off the "48", so paste48 is compared with paste and discrete48 with discrete.
    const std::string narrowRow = r.row.substr(0, r.row.size() - 2);
    const Record* narrow = Find(all, r.host, narrowRow.c_str());
    if (!fwd || !narrow)
        return;
    char text[200];
    // The ratios are rounded for display only. The test uses the full values, so a ratio of 0.598
    // prints as 0.60 and still misses the 0.6 target.
    std::snprintf(text, sizeof text, "speed >= 0.6 x LoadFwdTxt (%.2f) and >= 12 columns' (%.2f), peak <= 3 x file",
                  Speed(r) / Speed(*fwd), Speed(r) / Speed(*narrow));
    set(text, Speed(r) >= 0.6 * Speed(*fwd) && Speed(r) >= Speed(*narrow) && PeakRatio(r) <= 3);
}

bool IsPlainLoaderRow(const std::string& row)
{
    static const char* const kRows[] = {"core", "litho", "proplay", "sample", "symbol", "textlay", "symbol-blank"};
    for (const char* name : kRows) {
        if (row == name)
            return true;
    }
    return false;
}

// The first branch that fits decides, so the order matters: the general native peak limit comes
// last. A native row whose comparison needs fwdtxt, such as paste, drops through to that limit
// when the host has no fwdtxt record.
Judgement Judge(const std::vector<Record>& all, const Record& r)
{
    Judgement j;
    const Record* fwd = Find(all, r.host, "fwdtxt");
    auto set = [&](const std::string& target, bool met) {
        j.target = target;
        j.known = true;
        j.met = met;
    };
    char text[160];
    // The target judges LoadFwdTxt, not this row: with 0.5 s here and 0.6 s for LoadFwdTxt the
    // ratio is 1.20, which meets 1.3.
    if (r.row == "bare" && fwd) {
        std::snprintf(text, sizeof text, "LoadFwdTxt time <= 1.3 x this (%.2f)", fwd->seconds / r.seconds);
        set(text, fwd->seconds <= 1.3 * r.seconds);
    } else if (r.row == "fwdtxt" && r.host == "native") {
        set("peak <= 1.6 x file", PeakRatio(r) <= 1.6);
    } else if (r.row == "sequence" && fwd && r.host == "native") {
        std::snprintf(text, sizeof text, "time <= 1.5 x LoadFwdTxt (%.2f)", r.seconds / fwd->seconds);
        set(text, r.seconds <= 1.5 * fwd->seconds);
    } else if (r.row == "sequence" && fwd) {
        // On other hosts the time of the clipboard row is added to the allowance: 2.0 s for
        // LoadFwdTxt and 0.5 s for the clipboard allow 3.5 s. Without a clipboard record the row
        // gets no target.
        const Record* clip = Find(all, r.host, "clipboard");
        if (clip) {
            const double allowed = 1.5 * fwd->seconds + clip->seconds;
            std::snprintf(text, sizeof text, "time <= 1.5 x LoadFwdTxt + clipboard = %.2f s", allowed);
            set(text, r.seconds <= allowed);
        }
    } else if (IsWidePaste(r.row)) {
        JudgeWidePaste(all, r, set);
    } else if ((r.row == "paste" || r.row == "discrete") && fwd) {
        std::snprintf(text, sizeof text, "speed >= 0.6 x LoadFwdTxt (%.2f), peak <= 3 x file", Speed(r) / Speed(*fwd));
        set(text, Speed(r) >= 0.6 * Speed(*fwd) && PeakRatio(r) <= 3);
    } else if (r.row.rfind("too-large", 0) == 0) {
        set("FALSE and the out-of-memory message, not an exception", r.status == "ok");
    } else if (r.row == "fwdtxt-1g") {
        set("imports in a 32-bit host without the large-address flag", r.status == "ok");
    } else if (r.row == "fwdtxt-blank") {
        set("peak < 16 MB: nothing reserved for blank lines", r.peak < 16000000);
    } else if (IsPlainLoaderRow(r.row)) {  // natively and the real DLL under Wine
        set("peak <= 3 x file", PeakRatio(r) <= 3);
    } else if (r.row != "clipboard" && r.row != "fwdtxt" && r.row != "fwdtxt48" && r.host == "native") {
        set("peak <= 3 x file", PeakRatio(r) <= 3);
    }
    return j;
}

// Text for the row column, after the name. An unlisted name gets an empty text, apart from those
// starting with "too-large", which share one.
const char* Describe(const std::string& row)
{
    struct Name { const char* row; const char* text; };
    static const Name kNames[] = {
        {"bare", "read + split + from_chars loop"},
        {"fwdtxt", "LoadFwdTxt"},
        {"sequence", "LoadFwdTxt + Copy(n) and paste, 11 curves"},
        {"clipboard", "bare Win32 program, blocks of the same sizes"},
        {"paste", "curve Load (paste dialog)"},
        {"discrete", "discrete Load (paste dialog)"},
        {"fwdtxt48", "LoadFwdTxt, 48 columns"},
        {"paste48", "curve Load, 48 columns"},
        {"discrete48", "discrete Load, 48 columns"},
        {"core", "CoreData LoadCopy"},
        {"litho", "LithologyData LoadCopy"},
        {"proplay", "PropLayData LoadCopy"},
        {"sample", "SampleData LoadCopy"},
        {"symbol", "SymbolData LoadCopy"},
        {"textlay", "TextLayData LoadCopy"},
        {"fwdtxt-blank", "LoadFwdTxt, 2,000 names + 1e6 blank lines"},
        {"symbol-blank", "SymbolData LoadCopy, 1 row + 3e7 blank lines"},
        {"fwdtxt-1g", "LoadFwdTxt of a 1 GB file"},
    };
    for (const Name& n : kNames) {
        if (row == n.row)
            return n.text;
    }
    return row.rfind("too-large", 0) == 0 ? "of a 1.1 GB file, read whole" : "";
}

}  // namespace

// Reads all records before printing, because a row may be compared with one that comes later in
// the input. Returns 1 when a row failed or no record was read; a target that is not met is shown
// but doesn't change the result.
int PrintTable(std::FILE* in, std::FILE* out)
{
    std::vector<Row> rows;
    std::string line;
    // Collects lines character by character, so their length has no limit. c is an int to keep EOF
    // apart from every character value.
    for (int c; (c = std::fgetc(in)) != EOF;) {
        line += static_cast<char>(c);
        if (c != '\n')
            continue;
        Record r;
        if (ReadRecord(line, r))
            AddRun(rows, r);
        line.clear();
    }
    // The last line may lack its newline.
    if (!line.empty()) {
        Record r;
        if (ReadRecord(line, r))
            AddRun(rows, r);
    }
    // Filled completely before the first lookup, so the pointers Find returns stay valid during
    // printing. The order is that in which the rows first appeared.
    std::vector<Record> all;
    int fewest = 0, most = 0;
    for (const Row& row : rows) {
        all.push_back(row.record);
        // 0 means not set yet, which works because each row has at least one run. Rows with 3, 2
        // and 3 runs print "2 to 3 runs".
        fewest = fewest ? std::min(fewest, row.runs) : row.runs;
        most = std::max(most, row.runs);
    }
    if (most > 1)
        std::fprintf(out, "each row: the fastest of its %d%s runs, with the largest peak of them\n", fewest,
                     fewest == most ? "" : (" to " + std::to_string(most)).c_str());
    std::fprintf(out, "%-11s %-45s %8s %8s %7s %7s %8s %6s  %s\n", "host", "row", "file MB", "s", "MB/s",
                 "x fwd", "peak MB", "x file", "target");
    // Empty input counts as a failure, so a benchmark that produced no records can't pass.
    int failed = all.empty() ? 1 : 0;
    for (const Record& r : all) {
        const Record* fwd = Find(all, r.host, "fwdtxt");
        char ratio[16] = "";
        // These rows don't time a completed import, so a speed ratio to LoadFwdTxt is left blank
        // for them.
        const bool timed = r.row != "clipboard" && r.row.rfind("too-large", 0) != 0;
        if (fwd && Speed(*fwd) > 0 && timed)
            std::snprintf(ratio, sizeof ratio, "%.2f", Speed(r) / Speed(*fwd));
        char peak[16] = "", peakRatio[16] = "";
        // A peak of 0 was not measured; both peak columns then stay blank instead of showing 0.
        if (r.peak) {
            std::snprintf(peak, sizeof peak, "%.1f", r.peak / 1e6);
            std::snprintf(peakRatio, sizeof peakRatio, "%.2f", PeakRatio(r));
        }
        const Judgement j = Judge(all, r);
        std::string verdict = j.known ? (j.met ? "met: " : "NOT MET: ") + j.target : "";
        // The failure text takes the place of the verdict, even where the target was met.
        if (r.status != "ok") {
            verdict = r.status;
            failed = 1;
        }
        std::fprintf(out, "%-11s %-45s %8.1f %8.3f %7.1f %7s %8s %6s  %s\n", r.host.c_str(),
                     (r.row + " " + Describe(r.row)).c_str(), r.bytes / 1e6, r.seconds, Speed(r), ratio,
                     peak, peakRatio, verdict.c_str());
        if (!r.note.empty())
            std::fprintf(out, "%-11s   %s\n", "", r.note.c_str());
    }
    return failed;
}

}  // namespace vorlane::bench
