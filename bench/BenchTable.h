// The benchmark table: the records of both hosts, their ratios to LoadFwdTxt and their targets.
#pragma once

#include <cstdio>

namespace vorlane::bench {

// Reads records from in, prints the table to out; 1 when a row failed, missed its target,
// or none was read.
int PrintTable(std::FILE* in, std::FILE* out);

}  // namespace vorlane::bench
