// GridText: lines cut in place, and the estimate and bounds of a text indexed in parts.
#include "grid/GridText.h"

#include <cstring>

namespace vorlane {

std::size_t CutLine(char* text, std::size_t pos, std::size_t size, std::size_t& end)
{
    char* const nl = static_cast<char*>(std::memchr(text + pos, '\n', size - pos));
    end = nl ? static_cast<std::size_t>(nl - text) : size;
    const std::size_t next = end + 1;
    if (nl)
        *nl = '\0';
    if (end > pos && text[end - 1] == '\r')
        text[--end] = '\0';
    return next;
}

IndexEstimate EstimateIndex(const char* text, std::size_t size)
{
    constexpr std::size_t kSample = 1 << 18;
    const std::size_t n = std::min(size, kSample);
    std::size_t cells = 0;
    std::size_t lines = 1;
    unsigned previous = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned cell = kByteClasses[static_cast<unsigned char>(text[i])] & kCellByte & (text[i] != '\n');
        cells += cell & ~previous;
        previous = cell;
        lines += text[i] == '\n';
    }
    const double scale = n ? static_cast<double>(size) / static_cast<double>(n) * 1.02 : 1.0;
    return {static_cast<std::size_t>(static_cast<double>(cells) * scale) + 1024,
            static_cast<std::size_t>(static_cast<double>(lines) * scale) + 16};
}

std::vector<std::size_t> LineBounds(const char* text, std::size_t size, int parts)
{
    std::vector<std::size_t> bounds(static_cast<std::size_t>(parts) + 1, size);
    bounds[0] = 0;
    for (std::size_t i = 1; i < bounds.size() - 1; ++i) {
        const std::size_t from = std::max(bounds[i - 1], size / static_cast<std::size_t>(parts) * i);
        const void* nl = from < size ? std::memchr(text + from, '\n', size - from) : nullptr;
        bounds[i] = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - text) + 1 : size;
    }
    return bounds;
}

}  // namespace vorlane
