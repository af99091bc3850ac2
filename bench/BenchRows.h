// The native benchmark rows: the bare parse loop, LoadFwdTxt, the host's sequence, the paste
// paths and the plain loaders, each on the headless back end.
#pragma once

#include <string>

namespace vorlane::bench {

// Runs the row on the file of the given records and prints its record; 0 when it passed.
int RunRow(const std::string& row, const std::string& path, long records);

const char* RowNames();

}  // namespace vorlane::bench
