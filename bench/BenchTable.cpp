// The table: one line per row and processor count (its rounds merged), ratios and targets judged.
#include "bench/BenchTable.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/BenchRecord.h"
#include "bench/BenchRowTable.h"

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

bool ReadRecord(const std::string& line, Record& r)
{
    const std::vector<std::string> f = SplitTabs(line);
    if (f.size() < 7)
        return false;
    r.host = f[0];
    r.row = f[1];
    r.cpus = std::atoi(f[2].c_str());
    r.bytes = std::strtoull(f[3].c_str(), nullptr, 10);
    r.seconds = std::atof(f[4].c_str());
    r.peak = std::strtoull(f[5].c_str(), nullptr, 10);
    r.status = f[6];
    r.note = f.size() > 7 ? f[7] : "";
    return true;
}

// The runs of one row on one host and processor count (the rounds of the whole benchmark),
// in their order, and their merge: the fastest time with its note, the largest peak, and a
// failure of any run.
struct Row {
    Record record;
    std::vector<double> rounds;
};

void AddRun(std::vector<Row>& rows, const Record& r)
{
    for (Row& row : rows) {
        Record& kept = row.record;
        if (kept.host != r.host || kept.row != r.row || kept.cpus != r.cpus)
            continue;
        row.rounds.push_back(r.seconds);
        if (r.seconds < kept.seconds) {
            kept.seconds = r.seconds;
            kept.note = r.note;
        }
        if (r.peak > kept.peak)
            kept.peak = r.peak;
        if (r.status != "ok" && kept.status == "ok")
            kept.status = r.status;
        return;
    }
    rows.push_back({r, {r.seconds}});
}

// In units of 1,000,000 bytes: 130 MB in 0.5 s gives 260. A record without a time gives 0 and
// avoids a division by zero.
double Speed(const Record& r) { return r.seconds > 0 ? r.bytes / 1e6 / r.seconds : 0; }
double PeakRatio(const Record& r) { return r.bytes ? static_cast<double>(r.peak) / r.bytes : 0; }

// The rows read, and the row of another id on the same host and processor count.
class Rows {
public:
    explicit Rows(std::vector<Row> rows) : m_rows(std::move(rows)) {}
    const std::vector<Row>& All() const { return m_rows; }

    const Row* Find(const Row& beside, RowId id, int cpus = -1) const
    {
        const char* name = RowOf(id).name;
        for (const Row& r : m_rows) {
            if (r.record.host == beside.record.host && r.record.row == name &&
                r.record.cpus == (cpus < 0 ? beside.record.cpus : cpus))
                return &r;
        }
        return nullptr;
    }
    // The most processors any row of the host ran on.
    int AllProcessors(const std::string& host) const
    {
        int most = 0;
        for (const Row& r : m_rows)
            most = r.record.host == host ? std::max(most, r.record.cpus) : most;
        return most;
    }

private:
    std::vector<Row> m_rows;
};

// What a row is measured against, and whether it meets it; several targets joined by "; ".
class Judgement {
public:
    void Add(const std::string& target, bool met)
    {
        m_text += (m_text.empty() ? "" : "; ") + std::string(met ? "met: " : "NOT MET: ") + target;
        m_known = true;
        m_met = m_met && met;
    }
    // What a row shows beside its targets (it meets or misses none).
    void Say(const std::string& text)
    {
        m_text += (m_text.empty() ? "" : "; ") + text;
        m_known = true;
    }
    bool Known() const { return m_known; }
    bool Met() const { return m_met; }
    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
    bool m_known = false;
    bool m_met = true;
};

std::string Format(const char* format, double a, double b = 0)
{
    char text[200];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

void JudgePeak(const Record& r, double most, Judgement& j)
{
    j.Add(Format("peak <= %.1f x file (%.2f)", most, PeakRatio(r)), PeakRatio(r) <= most);
}

// LoadFwdTxt's speed per byte on one processor: the paste paths and plain loaders there.
void JudgeOneProcessorSpeed(const Rows& rows, const Row& row, const BenchRow& entry, Judgement& j)
{
    const Row* fwd = rows.Find(row, entry.fwd);
    if (row.record.cpus != 1 || !fwd)
        return;
    const double ratio = Speed(row.record) / Speed(fwd->record);
    j.Add(Format("speed >= 0.6 x LoadFwdTxt on one processor (%.2f)", ratio), ratio >= 0.6);
}

// The sequence in every round against the same round's LoadFwdTxt (and under Wine the bare
// clipboard program's time): natively 1.3 x the import, under Wine 1.5 x it plus the clipboard.
void JudgeSequence(const Rows& rows, const Row& row, const BenchRow& entry, Judgement& j)
{
    const Row* fwd = rows.Find(row, entry.fwd);
    if (!fwd)
        return;
    const bool native = row.record.host == "native";
    const Row* clip = native ? nullptr : rows.Find(row, RowId::Clipboard);
    if (!native && !clip)
        return;
    std::size_t n = std::min(row.rounds.size(), fwd->rounds.size());
    if (clip)
        n = std::min(n, clip->rounds.size());
    double worst = 0;  // the largest share of its bound a round took
    for (std::size_t i = 0; i < n; ++i) {
        const double bound = native ? 1.3 * fwd->rounds[i] : 1.5 * fwd->rounds[i] + clip->rounds[i];
        worst = std::max(worst, row.rounds[i] / bound);
    }
    j.Add(Format(native ? "every round <= 1.3 x LoadFwdTxt's (worst %.2f of it)"
                        : "every round <= 1.5 x LoadFwdTxt's + clipboard's (worst %.2f of it)", worst),
          n > 0 && worst <= 1);
}

Judgement Judge(const Rows& rows, const Row& row)
{
    Judgement j;
    const Record& r = row.record;
    const BenchRow* entry = FindRow(r.row.c_str());
    if (!entry)
        return j;
    switch (entry->target) {
    case RowTarget::None:
        break;
    case RowTarget::Reference:
        if (const Row* fwd = rows.Find(row, entry->fwd))
            j.Add(Format("LoadFwdTxt time <= 1.3 x this (%.2f)", fwd->record.seconds / r.seconds),
                  fwd->record.seconds <= 1.3 * r.seconds);
        break;
    case RowTarget::ForwardText:
        if (r.host != "native")
            break;
        JudgePeak(r, 0.5, j);
        if (const Row* one = rows.Find(row, entry->id, 1); one && r.cpus > 1)
            j.Add(Format("on %.0f processors >= 3 x faster than on one (%.2f)", r.cpus,
                         one->record.seconds / r.seconds), one->record.seconds >= 3 * r.seconds);
        break;
    case RowTarget::Sequence:
        JudgeSequence(rows, row, *entry, j);
        break;
    case RowTarget::PlainFloor:
        if (const Row* fwd = rows.Find(row, entry->fwd); fwd && r.cpus == 1 && Speed(fwd->record) > 0) {
            const double allowed = r.bytes / 1e6 / (0.6 * Speed(fwd->record));
            j.Say(Format("%.1f x the %.3f s that 0.6 x LoadFwdTxt's speed allows a plain loader of the file",
                         r.seconds / allowed, allowed));
        }
        break;
    case RowTarget::Floor:
        if (const Row* fwd = rows.Find(row, entry->fwd))
            j.Say(Format("%.1f x the 0.3 x LoadFwdTxt (%.3f s) the sequence's bound leaves its Copy(n)",
                         r.seconds / (0.3 * fwd->record.seconds), 0.3 * fwd->record.seconds));
        break;
    case RowTarget::WidePaste:
        if (const Row* narrow = rows.Find(row, entry->narrow)) {
            const double ratio = Speed(r) / Speed(narrow->record);
            j.Add(Format("per byte >= 12 columns' (%.2f)", ratio), ratio >= 1);
        }
        [[fallthrough]];
    case RowTarget::Paste:
    case RowTarget::Plain:
        JudgeOneProcessorSpeed(rows, row, *entry, j);
        JudgePeak(r, 3, j);
        break;
    case RowTarget::Peak3:
        JudgePeak(r, 3, j);
        break;
    case RowTarget::BlankPeak:
        j.Add("peak < 16 MB: nothing reserved for blank lines", r.peak < 16000000);
        break;
    case RowTarget::Usable: {
        const double limit = entry->seconds * (r.host == "native" ? 1 : 2);
        j.Add(Format("dialog usable within %.0f s", limit), r.status == "ok" && r.seconds <= limit);
        break;
    }
    case RowTarget::Succeeds:
        j.Add(entry->work == RowWork::TooLarge ? "FALSE and the out-of-memory message, not an exception"
                                              : "imports in a 32-bit host without the large-address flag",
              r.status == "ok");
        break;
    }
    return j;
}

std::string Rounds(const Row& row)
{
    std::string out;
    for (double s : row.rounds)
        out += (out.empty() ? "" : " ") + Format("%.3f", s);
    return out;
}

std::vector<Row> ReadRows(std::FILE* in)
{
    std::vector<Row> rows;
    std::string line;
    for (int c; (c = std::fgetc(in)) != EOF;) {
        line += static_cast<char>(c);
        if (c != '\n')
            continue;
        Record r;
        if (ReadRecord(line, r))
            AddRun(rows, r);
        line.clear();
    }
    Record r;
    if (!line.empty() && ReadRecord(line, r))
        AddRun(rows, r);
    // Each row on one processor right after it on all.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        const BenchRow* x = FindRow(a.record.row.c_str());
        const BenchRow* y = FindRow(b.record.row.c_str());
        if (a.record.host != b.record.host)
            return a.record.host < b.record.host;
        if (x != y)
            return x < y;
        return a.record.cpus > b.record.cpus;
    });
    return rows;
}

}  // namespace

int PrintTable(std::FILE* in, std::FILE* out)
{
    const Rows rows(ReadRows(in));
    std::size_t fewest = 0, most = 0;
    for (const Row& row : rows.All()) {
        fewest = fewest ? std::min(fewest, row.rounds.size()) : row.rounds.size();
        most = std::max(most, row.rounds.size());
    }
    if (most > 1)
        std::fprintf(out, "each row: the fastest of its %zu%s rounds (every round's time after it), with the largest peak of them\n",
                     fewest, fewest == most ? "" : (" to " + std::to_string(most)).c_str());
    std::fprintf(out, "%-10s %4s %-56s %7s %7s  %-24s %7s %6s %7s %6s  %s\n", "host", "cpus", "row", "file MB", "s",
                 "rounds (s)", "MB/s", "x fwd", "peak MB", "x file", "target");
    int failed = rows.All().empty() ? 1 : 0;
    for (const Row& row : rows.All()) {
        const Record& r = row.record;
        const BenchRow* entry = FindRow(r.row.c_str());
        const Row* fwd = entry ? rows.Find(row, entry->fwd) : nullptr;
        char ratio[16] = "";
        const bool timed = entry && entry->work != RowWork::Clipboard && entry->work != RowWork::TooLarge;
        if (fwd && Speed(fwd->record) > 0 && timed)
            std::snprintf(ratio, sizeof ratio, "%.2f", Speed(r) / Speed(fwd->record));
        char peak[16] = "", peakRatio[16] = "";
        if (r.peak) {
            std::snprintf(peak, sizeof peak, "%.1f", r.peak / 1e6);
            std::snprintf(peakRatio, sizeof peakRatio, "%.2f", PeakRatio(r));
        }
        const Judgement j = Judge(rows, row);
        std::string verdict = j.Known() ? j.Text() : "";
        if (j.Known() && !j.Met())
            failed = 1;
        if (r.status != "ok") {
            verdict = r.status;
            failed = 1;
        }
        std::fprintf(out, "%-10s %4d %-56s %7.1f %7.3f  %-24s %7.1f %6s %7s %6s  %s\n", r.host.c_str(), r.cpus,
                     (r.row + " " + (entry ? entry->describe : "")).c_str(), r.bytes / 1e6, r.seconds,
                     Rounds(row).c_str(), Speed(r), ratio, peak, peakRatio, verdict.c_str());
        if (!r.note.empty())
            std::fprintf(out, "%-16s %s\n", "", r.note.c_str());
    }
    return failed;
}

}  // namespace vorlane::bench
