// KitTextBlockWriter: the plain-text rendering written straight into memory of its exact size.
#pragma once

#include <cstddef>

namespace vorlane {

// The cells and rows of KitTextWriter, byte for byte, for a text written in place: a writer
// over no memory only counts the bytes (the first pass that sizes the block), a writer over
// memory writes them there (the caller gives room for the counted size).
class KitTextBlockWriter {
public:
    KitTextBlockWriter() = default;
    explicit KitTextBlockWriter(char* memory) : m_p(memory) {}

    void Cell(const char* text, std::size_t n);
    void Cell(float v);
    void EndRow();

    std::size_t Size() const { return m_size; }

private:
    void Separate();
    void Append(const char* bytes, std::size_t n);

    char* m_p = nullptr;
    std::size_t m_size = 0;
    bool m_inRow = false;
};

}  // namespace vorlane
