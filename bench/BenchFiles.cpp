// Generators of the benchmark files: the same bytes on every run (a fixed pseudo-random sequence).
#include "bench/BenchFiles.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace vorlane::bench {

namespace {

class Random {
public:
    unsigned Next() { return m_seed = m_seed * 1103515245u + 12345u; }
    double Value() { return (Next() >> 8) % 1000000 / 97.0; }  // 0 to 10309, five decimals

private:
    unsigned m_seed = 12345;
};

// Forward text: keyword lines, a header of 12 columns, rows of a depth and 11 values.
// Depths run on from 1000 in steps of the given size.
void ForwardText(std::FILE* f, long rows, double step)
{
    std::fputs("STDEP     1000.0\nENDEP     126000.0\nRLEV      0.125\n"
               "#DEPTH GR SP AC DEN CNL RT RXO CAL PE NEU POR\n", f);
    Random r;
    char line[256];
    for (long i = 0; i < rows; ++i) {
        int n = std::snprintf(line, sizeof line, "%.3f", 1000.0 + i * step);
        for (int c = 0; c < 11; ++c)
            n += std::snprintf(line + n, sizeof line - static_cast<std::size_t>(n), " %.5f", r.Value());
        line[n++] = '\n';
        std::fwrite(line, 1, static_cast<std::size_t>(n), f);
    }
}

// The wide forward text of the paste rows: a header of the given columns (the depth, then the
// usual names with a number once they repeat), depths on from 1000 in steps of the given size.
void WideForwardText(std::FILE* f, long rows, double step, int columns)
{
    static const char* const kNames[] = {"GR", "SP", "AC", "DEN", "CNL", "RT", "RXO", "CAL", "PE", "NEU", "POR"};
    constexpr int kNameCount = sizeof kNames / sizeof kNames[0];
    std::fputs("STDEP     1000.0\nENDEP     6000.0\nRLEV      0.005\n#DEPTH", f);
    for (int c = 0; c < columns - 1; ++c) {
        if (c < kNameCount)
            std::fprintf(f, " %s", kNames[c]);
        else
            std::fprintf(f, " %s%d", kNames[c % kNameCount], c / kNameCount);
    }
    std::fputs("\n", f);
    Random r;
    std::string line;
    char number[32];
    for (long i = 0; i < rows; ++i) {
        line.assign(number, static_cast<std::size_t>(std::snprintf(number, sizeof number, "%.3f", 1000.0 + i * step)));
        for (int c = 0; c < columns - 1; ++c)
            line.append(number, static_cast<std::size_t>(std::snprintf(number, sizeof number, " %.5f", r.Value())));
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), f);
    }
}

// The plain loaders' rows: depths, then the kind's value or texts; every row with text is
// at least 40 bytes long.
void PlainRows(std::FILE* f, long rows, const char* kind)
{
    static const char* const kWords[] = {"sandstone", "mudstone", "limestone", "siltstone"};
    static const char* const kCodes[] = {"OIL", "GAS", "WATER", "SHOW"};
    Random r;
    for (long i = 0; i < rows; ++i) {
        const double top = 1000.0 + i * 0.5;
        const char* word = kWords[r.Next() % 4];
        const char* code = kCodes[r.Next() % 4];
        if (!std::strcmp(kind, "core"))
            std::fprintf(f, "%.2f %.2f %s, grey, fine %ld\n", top, top + 0.5, word, i % 1000);
        else if (!std::strcmp(kind, "litho"))
            std::fprintf(f, "%.2f %.2f %s_%s_grade_%03ld\n", top, top + 0.5, word, code, i % 1000);
        else if (!std::strcmp(kind, "proplay"))
            std::fprintf(f, "%.3f    %.3f    %.5f    \n", top, top + 0.5, r.Value());
        else if (!std::strcmp(kind, "sample"))
            std::fprintf(f, "%.2f %.4f %s cuttings, box %03ld\n", top, r.Value(), word, i % 1000);
        else if (!std::strcmp(kind, "symbol"))
            std::fprintf(f, "%.2f %s %s show seen at %03ld m\n", top, code, word, i % 1000);
        else
            std::fprintf(f, "%.2f %.2f %s unit, grey %03ld\n", top, top + 0.5, word, i % 1000);
    }
}

// A header of 2,000 names and a million blank lines after it: no data row at all.
void ForwardTextBlank(std::FILE* f, long rows)
{
    std::fputs("#DEPTH", f);
    for (int c = 1; c < 2000; ++c)
        std::fprintf(f, " C%d", c);
    std::fputs("\n", f);
    for (long i = 0; i < rows; ++i)
        std::fputs("\n", f);
}

// One symbol row, then blank lines.
void SymbolBlank(std::FILE* f, long rows)
{
    std::fputs("1201.5 OIL show\n", f);
    for (long i = 0; i < rows; ++i)
        std::fputs("\n", f);
}

// A wide curve text: a header of the given columns ("DEPTH" and W1, W2, ...), rows of a
// depth and values of 24 bytes with their blank (an array log's samples: 40,000 columns
// make lines of about 1,000,000 bytes).
void WideCurveText(std::FILE* f, long rows, int columns)
{
    std::fputs("DEPTH", f);
    for (int c = 1; c < columns; ++c)
        std::fprintf(f, " W%d", c);
    std::fputs("\n", f);
    Random r;
    std::string line;
    char number[40];
    for (long i = 0; i < rows; ++i) {
        line.assign(number, static_cast<std::size_t>(std::snprintf(number, sizeof number, "%.3f", 1000.0 + i * 0.125)));
        for (int c = 1; c < columns; ++c)
            line.append(number, static_cast<std::size_t>(std::snprintf(number, sizeof number, " %23.16f", r.Value())));
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), f);
    }
}

// A LAS 2.0 file of the given curve lines (the depth, then C1, C2, ...) and rows.
void WideLas(std::FILE* f, long rows, int curves)
{
    std::fputs("~VERSION INFORMATION\n VERS.   2.0 : CWLS LOG ASCII STANDARD - VERSION 2.0\n WRAP.   NO  : ONE LINE PER DEPTH STEP\n"
               "~WELL INFORMATION\n STRT.M  1000.0 :\n STOP.M  1010.0 :\n STEP.M  0.125 :\n NULL.   -999.25 :\n"
               "~CURVE INFORMATION\n DEPT.M : depth\n", f);
    for (int c = 1; c < curves; ++c)
        std::fprintf(f, " C%d.API : array sample %d\n", c, c);
    std::fputs("~A\n", f);
    Random r;
    for (long i = 0; i < rows; ++i) {
        std::fprintf(f, "%.3f", 1000.0 + i * 0.125);
        for (int c = 1; c < curves; ++c)
            std::fprintf(f, " %.2f", r.Value());
        std::fputs("\n", f);
    }
}

struct Kind {
    const char* name;
    long defaultRecords;
    void (*write)(std::FILE*, long, const char*);
    long (*records)(long);  // data records the file holds
};

long Same(long n) { return n; }
long None(long) { return 0; }
long One(long) { return 1; }

const Kind kKinds[] = {
    {"fwdtxt", 1000000, [](std::FILE* f, long n, const char*) { ForwardText(f, n, 0.125); }, Same},
    // Depths from 1000 to 6000 for a million rows: every row within the paste dialogs' range.
    {"fwdtxt-inrange", 1000000, [](std::FILE* f, long n, const char*) { ForwardText(f, n, 5000.0 / (n > 0 ? n : 1)); }, Same},
    // 48 columns, 250,000 rows (the same 130 MB), every row within the paste dialogs' range.
    {"fwdtxt48-inrange", 250000,
     [](std::FILE* f, long n, const char*) { WideForwardText(f, n, 5000.0 / (n > 0 ? n : 1), 48); }, Same},
    {"core", 1000000, PlainRows, Same},
    {"litho", 1000000, PlainRows, Same},
    {"proplay", 1000000, PlainRows, Same},
    {"sample", 1000000, PlainRows, Same},
    {"symbol", 1000000, PlainRows, Same},
    {"textlay", 1000000, PlainRows, Same},
    {"fwdtxt-blank", 1000000, [](std::FILE* f, long n, const char*) { ForwardTextBlank(f, n); }, None},
    {"symbol-blank", 30000000, [](std::FILE* f, long n, const char*) { SymbolBlank(f, n); }, One},
    // Wide files for the paste dialogs: 4,000, 40,000 and 200,000 columns, 500,000 curve lines.
    {"wide4k", 40, [](std::FILE* f, long n, const char*) { WideCurveText(f, n, 4000); }, Same},
    {"wide40k", 10, [](std::FILE* f, long n, const char*) { WideCurveText(f, n, 40000); }, Same},
    {"wide200k", 4, [](std::FILE* f, long n, const char*) { WideCurveText(f, n, 200000); }, Same},
    {"las500k", 2, [](std::FILE* f, long n, const char*) { WideLas(f, n, 500000); }, Same},
};

}  // namespace

bool WriteFile(const std::string& kind, const std::string& path, long records, GeneratedFile& out)
{
    for (const Kind& k : kKinds) {
        if (kind != k.name)
            continue;
        const long n = records > 0 ? records : k.defaultRecords;
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f)
            return false;
        k.write(f, n, k.name);
        out.bytes = static_cast<std::size_t>(std::ftell(f));
        out.records = k.records(n);
        std::fclose(f);
        return true;
    }
    return false;
}

std::string FileKinds()
{
    std::string names;
    for (const Kind& k : kKinds)
        names += (names.empty() ? "" : " ") + std::string(k.name);
    return names;
}

}  // namespace vorlane::bench
