// The native benchmark rows: the bare parse loop, LoadFwdTxt, the host's sequence, the paste
// paths and the plain loaders, each on the headless back end.
#pragma once

#include <string>

namespace vorlane::bench {

// Runs the row on the file of the given records, on one processor (cpus "1") or all ("all"),
// and prints its record; 0 when it passed.
int RunRow(const std::string& row, const std::string& path, long records, const std::string& cpus);

// The rows of the host ("native" or "wine"), one a line: name, program ("run" or
// "clipboard"), file kind, records (0: the kind's own number).
void PrintRows(const std::string& host);

}  // namespace vorlane::bench
