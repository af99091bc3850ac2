// The number printer against std::to_chars: every float, sampled doubles, and its speed.
#include "bench/ShortestCheck.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "text/ShortestNumber.h"

namespace vorlane::bench {

namespace {

// Compares WriteShortest byte for byte with std::to_chars, then times the two. CheckShortest
// splits the float bit patterns among worker threads, joins them, walks the sampled doubles on its
// own thread and runs the timings last. Every comparison goes through Same, which counts
// mismatches in a shared atomic and prints under the mutex, so the workers need no other
// coordination.
std::mutex g_report;
std::atomic<long> g_differences{0};

template <class T>
bool Same(T v)
{
    char ours[kShortestNumberMax], theirs[kShortestNumberMax];
    const char* a = WriteShortest(ours, v);
    const char* b = std::to_chars(theirs, theirs + sizeof theirs, v).ptr;
    // Lengths are compared first, so memcmp sees only bytes both printers wrote. Neither text is
    // zero-terminated, hence the explicit lengths in the printf below.
    if (a - ours == b - theirs && std::memcmp(ours, theirs, static_cast<std::size_t>(b - theirs)) == 0)
        return true;
    // The old value is tested, so counts 0 to 19 print and later mismatches are only counted.
    if (g_differences++ < 20) {
        const std::lock_guard<std::mutex> lock(g_report);
        std::printf("differs: %.17g ours %.*s to_chars %.*s\n", static_cast<double>(v), static_cast<int>(a - ours), ours,
                    static_cast<int>(b - theirs), theirs);
    }
    return false;
}

// Every finite float whose bits are start, start + step, ... below 2^32.
void Floats(std::uint64_t start, std::uint64_t step)
{
    // The counter has 64 bits because a 32-bit one would wrap before reaching 2^32 and never end.
    // With 4 threads, worker 1 takes 1, 5, 9 and so on, so the workers' shares are disjoint and
    // together complete.
    for (std::uint64_t b = start; b < (std::uint64_t{1} << 32); b += step) {
        const auto bits = static_cast<std::uint32_t>(b);
        // An exponent field of all ones means infinity or NaN; 0x7F800000, for example, is
        // infinity.
        if (((bits >> 23) & 0xFF) == 0xFF)
            continue;
        float f;
        std::memcpy(&f, &bits, sizeof f);
        Same(f);
    }
}

// Doubles that are no floats: a fixed pseudo-random walk over their bits.
void Doubles(long n)
{
    std::uint64_t x = 88172645463325252ull;
    for (long i = 0; i < n; ++i) {
        // These xorshift steps never turn a nonzero state into zero, so the walk cannot get stuck
        // there.
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        double d;
        std::memcpy(&d, &x, sizeof d);
        if (std::isfinite(d))
            Same(d);
    }
}

// Nanoseconds a number for f over the values, and a check sum of the text's length.
template <class F>
double Time(const std::vector<float>& values, F f, std::size_t& length)
{
    char text[kShortestNumberMax];
    const auto t0 = std::chrono::steady_clock::now();
    length = 0;
    // Summing the lengths uses each result, and lets the caller compare both printers' totals.
    for (float v : values)
        length += static_cast<std::size_t>(f(text, v) - text);
    const std::chrono::duration<double, std::nano> t = std::chrono::steady_clock::now() - t0;
    return t.count() / static_cast<double>(values.size());
}

void Timings()
{
    // The generated forward text's values (five decimals, read as floats), its depths, and
    // values of two decimals.
    struct Set {
        const char* name;
        std::vector<float> values;
    } sets[3] = {{"values of five decimals", {}}, {"depths in steps of 0.125", {}}, {"values of two decimals", {}}};
    unsigned seed = 12345;
    for (int i = 0; i < 1000000; ++i) {
        seed = seed * 1103515245u + 12345u;
        char text[32];
        // The quotient lies between 0 and about 10309.28; a remainder of 500000 gives
        // "5154.63918", which strtof rounds to the nearest float.
        std::snprintf(text, sizeof text, "%.5f", (seed >> 8) % 1000000 / 97.0);
        sets[0].values.push_back(std::strtof(text, nullptr));
        // Each depth is exact as a float: i = 3 gives 1000.375, and the last is 125999.875.
        sets[1].values.push_back(static_cast<float>(1000.0 + i * 0.125));
        std::snprintf(text, sizeof text, "%.2f", (seed >> 8) % 1000000 / 97.0);
        sets[2].values.push_back(std::strtof(text, nullptr));
    }
    for (const Set& s : sets) {
        std::size_t ours = 0, theirs = 0;
        const double a = Time(s.values, [](char* out, float v) { return WriteShortest(out, v); }, ours);
        const double b = Time(s.values, [](char* out, float v) { return std::to_chars(out, out + kShortestNumberMax, v).ptr; }, theirs);
        std::printf("%-26s WriteShortest %5.1f ns, std::to_chars %5.1f ns a number%s\n", s.name, a, b,
                    ours == theirs ? "" : " (texts of different lengths!)");
    }
}

}  // namespace

int CheckShortest(int threads)
{
    // With no workers, no float would be compared and the result could still be 0.
    if (threads < 1)
        threads = 1;
    const auto t0 = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back(Floats, static_cast<std::uint64_t>(t), static_cast<std::uint64_t>(threads));
    // Joining first makes the difference count final for the floats and keeps the workers from
    // disturbing the timings.
    for (std::thread& w : workers)
        w.join();
    Doubles(10000000);
    const std::chrono::duration<double> t = std::chrono::steady_clock::now() - t0;
    std::printf("every finite float and 10,000,000 doubles against std::to_chars: %ld differences (%.1f s, %d threads)\n",
                g_differences.load(), t.count(), threads);
    Timings();
    return g_differences.load() == 0 ? 0 : 1;
}

}  // namespace vorlane::bench
