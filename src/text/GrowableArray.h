// GrowableArray: the ordered growable array behind every list of the system, with its growth rule.
#pragma once

#include <cassert>
#include <memory>
#include <new>
#include <utility>

#include "platform/Exceptions.h"

namespace vorlane {

// Elements live in one block of "room" slots; slots past the size always hold T().
// Growing past the room reallocates to the larger of the new size and the old room plus a
// step: the list's own step when one was set, else an eighth of the element count, clamped
// to 4..1024. Running out of memory throws CMemoryException, as every allocation of an import.
template <class T>
class GrowableArray {
public:
    GrowableArray() = default;
    GrowableArray(const GrowableArray& other) { CopyFrom(other); }
    GrowableArray(GrowableArray&& other) noexcept { Steal(other); }
    GrowableArray& operator=(const GrowableArray& other)
    {
        if (this != &other) {
            GrowableArray copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    GrowableArray& operator=(GrowableArray&& other) noexcept
    {
        if (this != &other)
            Steal(other);
        return *this;
    }
    ~GrowableArray() = default;

    // Appends at the end; returns the new element's index. Safe when value is an element here.
    int Add(const T& value)
    {
        if (m_nSize < m_nRoom) {
            m_pData[m_nSize] = value;
            return m_nSize++;
        }
        T copy(value);
        return AddGrown(std::move(copy));
    }
    int Add(T&& value)
    {
        if (m_nSize < m_nRoom) {
            m_pData[m_nSize] = std::move(value);
            return m_nSize++;
        }
        T moved(std::move(value));
        return AddGrown(std::move(moved));
    }

    int GetSize() const { return m_nSize; }
    int GetAllocated() const { return m_nRoom; }
    bool IsEmpty() const { return m_nSize == 0; }

    T GetAt(int i) const { return (*this)[i]; }
    const T& operator[](int i) const
    {
        assert(i >= 0 && i < m_nSize);
        return m_pData[i];
    }
    T& operator[](int i)
    {
        assert(i >= 0 && i < m_nSize);
        return m_pData[i];
    }
    T& ElementAt(int i) { return (*this)[i]; }

    // New elements are T(); elements past n are dropped (their slots reset to T()).
    // growBy > 0 sets the list's own step, 0 returns to the automatic step, < 0 keeps it.
    void SetSize(int n, int growBy = -1)
    {
        if (growBy >= 0)
            m_nGrowBy = growBy;
        if (n < 0)
            n = 0;
        if (n > m_nRoom)
            Reallocate(NewRoom(n));
        for (int i = n; i < m_nSize; ++i)
            m_pData[i] = T();
        m_nSize = n;
    }

    // Drops every element and releases the room.
    void RemoveAll()
    {
        m_pData.reset();
        m_nSize = 0;
        m_nRoom = 0;
    }

    T* begin() { return m_pData.get(); }
    T* end() { return m_pData.get() + m_nSize; }
    const T* begin() const { return m_pData.get(); }
    const T* end() const { return m_pData.get() + m_nSize; }

private:
    int AddGrown(T&& value)
    {
        Reallocate(NewRoom(m_nSize + 1));
        m_pData[m_nSize] = std::move(value);
        return m_nSize++;
    }

    int NewRoom(int needed) const
    {
        int step = m_nGrowBy;
        if (step <= 0) {
            step = m_nSize / 8;
            step = step < 4 ? 4 : (step > 1024 ? 1024 : step);
        }
        const int grown = m_nRoom + step;
        return needed > grown ? needed : grown;
    }

    static std::unique_ptr<T[]> Allocate(int room)
    {
        try {
            return std::unique_ptr<T[]>(new T[static_cast<std::size_t>(room)]());
        } catch (const std::bad_alloc&) {
            throw CMemoryException();
        }
    }

    void Reallocate(int room)
    {
        std::unique_ptr<T[]> data = Allocate(room);
        for (int i = 0; i < m_nSize; ++i)
            data[i] = std::move(m_pData[i]);
        m_pData = std::move(data);
        m_nRoom = room;
    }

    void CopyFrom(const GrowableArray& other)
    {
        m_nGrowBy = other.m_nGrowBy;
        if (other.m_nSize == 0)
            return;
        m_pData = Allocate(other.m_nSize);
        for (int i = 0; i < other.m_nSize; ++i)
            m_pData[i] = other.m_pData[i];
        m_nSize = other.m_nSize;
        m_nRoom = other.m_nSize;
    }

    void Steal(GrowableArray& other) noexcept
    {
        m_pData = std::move(other.m_pData);
        m_nSize = std::exchange(other.m_nSize, 0);
        m_nRoom = std::exchange(other.m_nRoom, 0);
        m_nGrowBy = other.m_nGrowBy;
    }

    std::unique_ptr<T[]> m_pData;
    int m_nSize = 0;
    int m_nRoom = 0;
    int m_nGrowBy = 0;  // 0: the automatic step
};

}  // namespace vorlane
