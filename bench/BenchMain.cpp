// Benchmarks of the large imports, natively on the headless back end: one row per process.
//
//   vorlane-bench file KIND PATH [RECORDS]   writes a generated file (prints bytes, records)
//   vorlane-bench rows native|wine           the rows of the host, their programs and files
//   vorlane-bench run ROW PATH RECORDS CPUS  times one row on that file on one processor
//                                            (CPUS 1) or all (all), prints one record
//   vorlane-bench table                      reads records (of both hosts) on stdin, prints
//                                            the table and fails when a row failed
//   vorlane-bench shortest [THREADS]         the number printer against std::to_chars on
//                                            every float, and both timed
//
// A record is one tab-separated line: host, row, processors, file bytes, seconds, peak bytes, status
// ("ok" or "FAILED: ..."), and a note. Every row checks that the work it timed was done
// (curves and points against the rows of the file, records against the records) and
// reports FAILED otherwise.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/BenchFiles.h"
#include "bench/BenchRows.h"
#include "bench/BenchTable.h"
#include "bench/ShortestCheck.h"

using namespace vorlane::bench;

int main(int argc, char** argv)
{
    const std::string verb = argc > 1 ? argv[1] : "";
    if (verb == "file" && argc >= 4) {
        GeneratedFile f;
        if (!WriteFile(argv[2], argv[3], argc > 4 ? std::atol(argv[4]) : 0, f)) {
            std::fprintf(stderr, "unknown file kind %s (kinds: %s)\n", argv[2], FileKinds().c_str());
            return 2;
        }
        std::printf("%zu %ld\n", f.bytes, f.records);
        return 0;
    }
    if (verb == "rows" && argc >= 3) {
        PrintRows(argv[2]);
        return 0;
    }
    if (verb == "run" && argc >= 6)
        return RunRow(argv[2], argv[3], std::atol(argv[4]), argv[5]);
    if (verb == "table")
        return PrintTable(stdin, stdout);
    if (verb == "shortest")
        return CheckShortest(argc > 2 ? std::atoi(argv[2]) : 8);
    std::fprintf(stderr, "usage: vorlane-bench file KIND PATH [RECORDS] | rows native|wine | run ROW PATH RECORDS 1|all | table"
                         " | shortest [THREADS]\n");
    return 2;
}
