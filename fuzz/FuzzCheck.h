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

// A short printable form of bytes for a failure message.
std::string Shown(const std::string& bytes);

// One run's input as every target takes it: the headless back end fresh for the run, at most
// maxSize bytes, the first byte a choice where the target takes one, the rest the bytes the
// target reads and their printable form for its failure messages.
class FuzzInput {
public:
    enum Choosing { kNoChoice, kFirstByteChooses };

    FuzzInput(const std::uint8_t* data, std::size_t size, std::size_t maxSize, Choosing choosing = kNoChoice)
        : m_usable(size <= maxSize && (choosing == kNoChoice || size >= 1)),
          m_choice(choosing == kFirstByteChooses && size >= 1 ? data[0] : 0),
          bytes(m_usable ? Bytes(data + (choosing == kFirstByteChooses), size - (choosing == kFirstByteChooses))
                         : std::string()),
          shown(Shown(bytes))
    {
    }

    // False for a run to pass over: too long, or without the byte of the choice.
    bool Usable() const { return m_usable; }
    unsigned char Choice() const { return m_choice; }

private:
    HostRun m_run;
    bool m_usable;
    unsigned char m_choice;

public:
    const std::string bytes;
    const std::string shown;
};

// Writes the bytes to this process's scratch file and gives its path.
const char* ScratchFile(const std::string& bytes);

// Same bits, or both NaN.
bool SameNumber(double a, double b);

}  // namespace vorlane::fuzz

// Defines the target's LLVMFuzzerTestOneInput over FuzzInput: the block that follows runs for
// every usable input, as `input`.
#define VORLANE_FUZZ_TARGET(maxSize, choosing)                                                        \
    static void FuzzOneInput(const ::vorlane::fuzz::FuzzInput& input);                               \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)                \
    {                                                                                                \
        const ::vorlane::fuzz::FuzzInput input(data, size, (maxSize), ::vorlane::fuzz::FuzzInput::choosing); \
        if (input.Usable())                                                                          \
            FuzzOneInput(input);                                                                     \
        return 0;                                                                                    \
    }                                                                                                \
    static void FuzzOneInput(const ::vorlane::fuzz::FuzzInput& input)

#define FUZZ_CHECK(cond, detail)                                                 \
    do {                                                                         \
        if (!(cond))                                                             \
            ::vorlane::fuzz::Fail(__FILE__, __LINE__, #cond, (detail));          \
    } while (0)
