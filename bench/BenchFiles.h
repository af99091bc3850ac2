// The generated input files of the benchmarks: forward text, the plain loaders' kinds, blank-line files.
#pragma once

#include <cstddef>
#include <string>

namespace vorlane::bench {

struct GeneratedFile {
    std::size_t bytes = 0;
    long records = 0;  // data rows (forward text) or records (plain loaders)
};

// Writes the named file kind (see the table in BenchFiles.cpp) with the given number of
// records; false for an unknown kind.
bool WriteFile(const std::string& kind, const std::string& path, long records, GeneratedFile& out);

// The kind names, for the usage text.
std::string FileKinds();

}  // namespace vorlane::bench
