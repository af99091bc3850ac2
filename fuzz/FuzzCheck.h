// What the fuzz targets share: the property check that stops a run, the headless set-up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vorlane::fuzz {

// Ends the run as a finding (libFuzzer keeps the input) when a property does not hold.
[[noreturn]] void Fail(const char* file, int line, const char* what, const std::string& detail);

// The headless back end as a fresh process has it (clean clipboard, no messages, no faults)
// for the scope of one run: every block the run left behind is freed at its end.
class HostRun {
public:
    HostRun();
    ~HostRun();
    HostRun(const HostRun&) = delete;
    HostRun& operator=(const HostRun&) = delete;
};

// The bytes of an input as a string (zero bytes included).
inline std::string Bytes(const std::uint8_t* data, std::size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Writes the bytes to this process's scratch file and gives its path.
const char* ScratchFile(const std::string& bytes);

// Same bits, or both NaN.
bool SameNumber(double a, double b);

// A short printable form of bytes for a failure message.
std::string Shown(const std::string& bytes);

}  // namespace vorlane::fuzz

#define FUZZ_CHECK(cond, detail)                                                 \
    do {                                                                         \
        if (!(cond))                                                             \
            ::vorlane::fuzz::Fail(__FILE__, __LINE__, #cond, (detail));          \
    } while (0)
