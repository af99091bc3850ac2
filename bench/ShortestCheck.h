// The number printer against std::to_chars: every float, sampled doubles, and its speed.
#pragma once

namespace vorlane::bench {

// Compares WriteShortest with std::to_chars on every finite float (on the given threads) and
// on sampled doubles, then times both on the benchmark file's kind of values; prints the
// first differences and the timings; 0 when no text differed.
int CheckShortest(int threads);

}  // namespace vorlane::bench
