// LasRecords: a LAS 3.0 data set of depth intervals (core, tops) as the plain loaders' records.
#pragma once

#include <vector>

#include "kit/CClipBoadBase.h"
#include "platform/CString.h"

namespace vorlane {

// What a plain loader reads from a LAS file: the data set of a kind, the mnemonics of its
// top, bottom and text curves, and what the data set is called in the messages.
struct LasIntervalSet {
    const char* kind;    // "CORE": ~Core_Definition, ~Core_Data
    const char* top;     // "CORET"
    const char* bottom;  // "COREB"
    const char* text;    // "CDES"; failing it, the first string curve ({S}) gives the text
    const char* what;    // "岩心"
};

extern const LasIntervalSet kLasCoreSet;
extern const LasIntervalSet kLasTopsSet;

struct LasInterval {
    float top = 0;
    float bottom = 0;
    CString text;
};

// The records of the text's data set of the kind (rows of every section that continues it),
// in file order. A row whose top or bottom is no number (or the file's NULL value) is left
// out and counted in skipped. False, with the message that says why, when the file has no
// such data set or its definition has no top or bottom curve.
bool ReadLasIntervals(const char* text, std::size_t size, const LasIntervalSet& set, std::vector<LasInterval>& out,
                      std::size_t& skipped, CString& message);

// How a plain loader takes a LAS file: into object, true when it holds records; false, with
// the message that tells the user why, when the file has none of the kind. A message after
// true tells what was left out.
using LasRecordReader = bool (*)(const char* text, std::size_t size, CClipBoadBase& object, CString& message);

// The readers of the kinds: core descriptions from the core data set, text layers from the
// tops data set; the other kinds have no data set in a LAS file and refuse it.
bool ReadLasCore(const char* text, std::size_t size, CClipBoadBase& object, CString& message);
bool ReadLasTops(const char* text, std::size_t size, CClipBoadBase& object, CString& message);
bool RefuseLas(const char* text, std::size_t size, CClipBoadBase& object, CString& message);

}  // namespace vorlane
