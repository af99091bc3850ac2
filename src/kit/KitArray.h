// KitArray: the kit objects' record arrays, contiguous (std::vector) with the framework's names.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace vorlane {

// Records are stored back to back with no per-element overhead; growth is the vector's
// (geometric), so appending a million points costs a few dozen moves, not a million.
template <class T>
class KitArray {
public:
    int GetSize() const { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }

    // New elements are value-initialised (zero numbers, empty strings); surplus is dropped.
    void SetSize(int n) { m_items.resize(n > 0 ? static_cast<std::size_t>(n) : 0); }

    // Appends a copy; returns its index.
    int Add(const T& item) { m_items.push_back(item); return GetSize() - 1; }
    int Add(T&& item) { m_items.push_back(std::move(item)); return GetSize() - 1; }

    // Empties the array and gives its memory back.
    void RemoveAll() { std::vector<T>().swap(m_items); }

    T& operator[](int i) { return m_items[static_cast<std::size_t>(i)]; }
    const T& operator[](int i) const { return m_items[static_cast<std::size_t>(i)]; }
    T GetAt(int i) const { return m_items[static_cast<std::size_t>(i)]; }
    T& ElementAt(int i) { return m_items[static_cast<std::size_t>(i)]; }

    // Room for n elements without reallocating.
    void Reserve(int n) { if (n > 0) m_items.reserve(static_cast<std::size_t>(n)); }
    // Gives back the room beyond the elements.
    void FreeExtra() { if (m_items.capacity() > m_items.size()) m_items.shrink_to_fit(); }
    // Replaces the content with the given records (no copy).
    void Adopt(std::vector<T>&& items) { m_items = std::move(items); }
    const std::vector<T>& Items() const { return m_items; }

private:
    std::vector<T> m_items;
};

}  // namespace vorlane
