// The fuzz targets' property check, scratch file and headless set-up.
#include "fuzz/FuzzCheck.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "platform/headless/Headless.h"

namespace vorlane::fuzz {

// Supports the fuzz targets: it stops the process on a broken property, resets the headless back
// end around a run, and hands input bytes to code that wants a path. The scratch path is fixed
// once per process and its file is rewritten for each input, so a returned path shows only the
// latest bytes.
void Fail(const char* file, int line, const char* what, const std::string& detail)
{
    std::fprintf(stderr, "\n%s:%d: property does not hold: %s\n  %s\n", file, line, what, detail.c_str());
    std::abort();
}

HostRun::HostRun()
{
    headless::Reset();
}

HostRun::~HostRun()
{
    headless::Reset();
}

namespace {

const std::string& ScratchPath()
{
    static const std::string path = [] {
        std::atexit([] { std::remove(ScratchPath().c_str()); });
        // The process id keeps fuzz processes running side by side from overwriting each other's
        // input.
        return "/tmp/vorlane-fuzz-" + std::to_string(getpid()) + ".txt";
    }();
    return path;
}

}  // namespace

const char* ScratchFile(const std::string& bytes)
{
    const std::string& path = ScratchPath();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // fclose flushes buffered bytes, so a write error may appear only there.
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
        std::perror(path.c_str());
        std::abort();
    }
    return path.c_str();
}

bool SameNumber(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    // Comparing bits tells 0.0 from -0.0, which == would not.
    std::uint64_t x;
    std::uint64_t y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

std::string Shown(const std::string& bytes)
{
    std::string out;
    for (unsigned char c : bytes.substr(0, 200)) {
        // The backslash is escaped as well, so a newline prints as \x0A and a literal backslash as
        // \x5C.
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return bytes.size() > 200 ? out + "..." : out;
}

}  // namespace vorlane::fuzz
