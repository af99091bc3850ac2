// CClipboardKit: an owning collection of kit objects, put on the clipboard in one hand-over.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "kit/CClipBoadBase.h"
#include "platform/CArchive.h"

namespace vorlane {

class CClipboardKit {
public:
    CClipboardKit() = default;
    CClipboardKit(const CClipboardKit&) = delete;
    CClipboardKit& operator=(const CClipboardKit&) = delete;
    ~CClipboardKit();  // deletes its objects

    // Takes ownership of the object (also when this throws); returns its index, or -1
    // for a null object. Throws CMemoryException.
    int Add(CClipBoadBase* object);
    int GetSize() const { return static_cast<int>(m_objects.size()); }
    // The i-th object added, counting from 0; null for an i out of range.
    CClipBoadBase* GetData(int i) const;

    // Puts all objects on the clipboard in one hand-over: one block per kind present,
    // holding that kind's objects in the order added, and a CF_TEXT rendering of all of
    // them. 1 on success; 0 (clipboard untouched) when the collection is empty. Throws
    // COleException when the clipboard cannot be taken, CMemoryException; every block made
    // is freed on those paths and the clipboard keeps what it had.
    int Copy();

    // Deletes all objects.
    void RemoveAll();

    // Exchanges the objects of two collections.
    void Swap(CClipboardKit& other) noexcept { m_objects.swap(other.m_objects); }

private:
    std::vector<std::unique_ptr<CClipBoadBase>> m_objects;
};

// The hand-over behind both Copy calls: the objects are borrowed, nothing points into them
// afterwards (every byte is copied into the clipboard's blocks).
int CopyKitObjects(const CClipBoadBase* const* objects, int count);

// The same hand-over, with the same blocks, of one object that nothing uses afterwards: it is
// destroyed here. When it keeps its records as block bytes (RecordStore), they are released
// once its kind's block is written and the CF_TEXT is rendered from that block, straight into
// a block of its exact size: the records are gone before the text's block is made. 0 for a
// null object.
int CopyKitObjectOnce(std::unique_ptr<CClipBoadBase> object);

// LoadText, and CopyKitObjectOnce when it took the text, of an object that nothing uses
// afterwards, with the same blocks: when it keeps its records as block bytes, they are read
// straight into its kind's block, which has room for the rows of a text of at most textBytes
// in lines line ends and is then cut to its size (no record is copied). Gives what LoadText
// gives; the object is destroyed here. Throws what the two throw.
int LoadTextAndCopyOnce(std::unique_ptr<CClipBoadBase> object, CArchive& ar, std::size_t textBytes,
                        std::size_t lines);

}  // namespace vorlane
