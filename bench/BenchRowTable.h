// The benchmark rows, each named once: what it times, on which host, over which file, its target.
#pragma once

#include <cstring>

#include "kit/KitFormat.h"

namespace vorlane::bench {

// Every row; the table below gives each its name and the rest.
enum class RowId {
    Bare,
    Fwdtxt,
    Sequence,
    CopyFloor,
    Clipboard,
    ClipboardPlain,
    Paste,
    Discrete,
    Fwdtxt48,
    Paste48,
    Discrete48,
    Core,
    Litho,
    PropLay,
    Sample,
    Symbol,
    TextLay,
    FwdtxtBlank,
    SymbolBlank,
    Fwdtxt1g,
    TooLargeCore,
    TooLargeCurveCopy,
    TooLargeCurveLoad,
    Dialog4k,
    Dialog40k,
    Discrete40k,
    Dialog200k,
    DialogLas500k,
};

// What a row runs.
enum class RowWork {
    BareLoop,     // the plain read + split + from_chars loop
    ForwardText,  // LoadFwdTxt
    Sequence,     // LoadFwdTxt, then Copy(n) of every curve, each read back
    CopyFloor,    // the memory the sequence's blocks take alone: written and read back in parts
    Clipboard,    // the bare Win32 program with the block sizes of the row before it
    PasteLoad,    // a paste dialog's Load, confirmed as it opens
    PlainLoad,    // a plain loader's LoadCopy
    TooLarge,     // an import of a file too large for a 32-bit host
    WideDialog,   // a paste dialog's Load of a wide file, until the dialog is usable, cancelled
};

// The figure a row is held to (see BenchTable.cpp).
enum class RowTarget {
    None,
    Reference,   // LoadFwdTxt within 1.3 x its time
    ForwardText, // peak <= 0.5 x file; 3 x faster on every processor than on one
    Sequence,    // within a bound of LoadFwdTxt in every round
    Floor,       // none; says what share of the room the sequence's bound leaves it takes
    PlainFloor,  // none; says what share of the time a plain loader is allowed it takes
    Paste,       // 0.6 x LoadFwdTxt per byte on one processor; peak <= 3 x file
    WidePaste,   // the same, and per byte no slower than the 12-column path
    Plain,       // 0.6 x LoadFwdTxt per byte on one processor; peak <= 3 x file
    Peak3,       // peak <= 3 x file
    BlankPeak,   // peak < 16 MB
    Succeeds,    // the row's own check passed
    Usable,      // the dialog usable within the row's seconds natively, twice that under Wine
};

enum RowHost : unsigned { kNative = 1, kWine = 2 };

struct BenchRow {
    RowId id;
    const char* name;
    unsigned hosts;
    RowWork work;
    const char* file;       // the generated file's kind (BenchFiles)
    long records;           // its records; 0: the kind's own number
    int objects;            // the curves or objects the row builds (forward text and paste)
    const char* progId;     // the class the row calls
    const char* member;     // its method (too-large)
    KitKind kit;            // the kind of the block the row reads back
    RowTarget target;
    RowId fwd;              // the LoadFwdTxt row the row's speed is measured against
    RowId narrow;           // a wide paste row's 12-column row
    const char* describe;
    double seconds = 0;     // a Usable row's limit
};

inline constexpr BenchRow kBenchRows[] = {
    {RowId::Bare, "bare", kNative, RowWork::BareLoop, "fwdtxt", 0, 11, "", "", KitKind::Curve, RowTarget::Reference,
     RowId::Fwdtxt, RowId::Bare, "read + split + from_chars loop"},
    {RowId::Fwdtxt, "fwdtxt", kNative | kWine, RowWork::ForwardText, "fwdtxt", 0, 11, "Vorlane.CurveData",
     "LoadFwdTxt", KitKind::Curve, RowTarget::ForwardText, RowId::Fwdtxt, RowId::Fwdtxt, "LoadFwdTxt"},
    {RowId::Sequence, "sequence", kNative | kWine, RowWork::Sequence, "fwdtxt", 0, 11, "Vorlane.CurveData",
     "LoadFwdTxt", KitKind::Curve, RowTarget::Sequence, RowId::Fwdtxt, RowId::Fwdtxt,
     "LoadFwdTxt + Copy(n) and paste, 11 curves"},
    {RowId::CopyFloor, "copy-floor", kNative, RowWork::CopyFloor, "fwdtxt", 0, 11, "Vorlane.CurveData", "Copy",
     KitKind::Curve, RowTarget::Floor, RowId::Fwdtxt, RowId::Fwdtxt,
     "the sequence's 11 pairs of blocks alone, no number written or read"},
    {RowId::Clipboard, "clipboard", kWine, RowWork::Clipboard, "fwdtxt", 0, 11, "", "", KitKind::Curve,
     RowTarget::None, RowId::Fwdtxt, RowId::Fwdtxt, "bare Win32 program, blocks of the same sizes"},
    {RowId::Paste, "paste", kNative, RowWork::PasteLoad, "fwdtxt-inrange", 0, 11, "Vorlane.CurveData", "Load",
     KitKind::Curve, RowTarget::Paste, RowId::Fwdtxt, RowId::Paste, "curve Load (paste dialog)"},
    {RowId::Discrete, "discrete", kNative, RowWork::PasteLoad, "fwdtxt-inrange", 0, 11, "Vorlane.DiscreteData",
     "Load", KitKind::Discrete, RowTarget::Paste, RowId::Fwdtxt, RowId::Discrete, "discrete Load (paste dialog)"},
    {RowId::Fwdtxt48, "fwdtxt48", kNative, RowWork::ForwardText, "fwdtxt48-inrange", 0, 47, "Vorlane.CurveData",
     "LoadFwdTxt", KitKind::Curve, RowTarget::None, RowId::Fwdtxt48, RowId::Fwdtxt48, "LoadFwdTxt, 48 columns"},
    {RowId::Paste48, "paste48", kNative, RowWork::PasteLoad, "fwdtxt48-inrange", 0, 47, "Vorlane.CurveData", "Load",
     KitKind::Curve, RowTarget::WidePaste, RowId::Fwdtxt48, RowId::Paste, "curve Load, 48 columns"},
    {RowId::Discrete48, "discrete48", kNative, RowWork::PasteLoad, "fwdtxt48-inrange", 0, 47,
     "Vorlane.DiscreteData", "Load", KitKind::Discrete, RowTarget::WidePaste, RowId::Fwdtxt48, RowId::Discrete,
     "discrete Load, 48 columns"},
    {RowId::Core, "core", kNative | kWine, RowWork::PlainLoad, "core", 0, 1, "Vorlane.CoreData", "LoadCopy",
     KitKind::Core, RowTarget::Plain, RowId::Fwdtxt, RowId::Core, "CoreData LoadCopy"},
    {RowId::Litho, "litho", kNative | kWine, RowWork::PlainLoad, "litho", 0, 1, "Vorlane.LithologyData", "LoadCopy",
     KitKind::Litho, RowTarget::Plain, RowId::Fwdtxt, RowId::Litho, "LithologyData LoadCopy"},
    {RowId::PropLay, "proplay", kNative | kWine, RowWork::PlainLoad, "proplay", 0, 1, "Vorlane.PropLayData",
     "LoadCopy", KitKind::PropLay, RowTarget::Plain, RowId::Fwdtxt, RowId::PropLay, "PropLayData LoadCopy"},
    {RowId::Sample, "sample", kNative | kWine, RowWork::PlainLoad, "sample", 0, 1, "Vorlane.SampleData", "LoadCopy",
     KitKind::Sample, RowTarget::Plain, RowId::Fwdtxt, RowId::Sample, "SampleData LoadCopy"},
    {RowId::Symbol, "symbol", kNative | kWine, RowWork::PlainLoad, "symbol", 0, 1, "Vorlane.SymbolData", "LoadCopy",
     KitKind::Symbol, RowTarget::Plain, RowId::Fwdtxt, RowId::Symbol, "SymbolData LoadCopy"},
    {RowId::TextLay, "textlay", kNative | kWine, RowWork::PlainLoad, "textlay", 0, 1, "Vorlane.TextLayData",
     "LoadCopy", KitKind::TextLay, RowTarget::Plain, RowId::Fwdtxt, RowId::TextLay, "TextLayData LoadCopy"},
    {RowId::ClipboardPlain, "clipboard-plain", kWine, RowWork::Clipboard, "textlay", 0, 1, "", "", KitKind::TextLay,
     RowTarget::PlainFloor, RowId::Fwdtxt, RowId::TextLay,
     "bare Win32 program, a plain loader's blocks (textlay's)"},
    {RowId::FwdtxtBlank, "fwdtxt-blank", kNative, RowWork::ForwardText, "fwdtxt-blank", 0, 1999, "Vorlane.CurveData",
     "LoadFwdTxt", KitKind::Curve, RowTarget::BlankPeak, RowId::Fwdtxt, RowId::FwdtxtBlank,
     "LoadFwdTxt, 2,000 names + 1e6 blank lines"},
    {RowId::SymbolBlank, "symbol-blank", kNative, RowWork::PlainLoad, "symbol-blank", 0, 1, "Vorlane.SymbolData",
     "LoadCopy", KitKind::Symbol, RowTarget::Peak3, RowId::Fwdtxt, RowId::SymbolBlank,
     "SymbolData LoadCopy, 1 row + 3e7 blank lines"},
    {RowId::Fwdtxt1g, "fwdtxt-1g", kWine, RowWork::ForwardText, "fwdtxt", 7700000, 11, "Vorlane.CurveData",
     "LoadFwdTxt", KitKind::Curve, RowTarget::Succeeds, RowId::Fwdtxt, RowId::Fwdtxt1g, "LoadFwdTxt of a 1 GB file"},
    {RowId::TooLargeCore, "too-large-core", kWine, RowWork::TooLarge, "fwdtxt", 8600000, 0, "Vorlane.CoreData",
     "LoadCopy", KitKind::Core, RowTarget::Succeeds, RowId::Fwdtxt, RowId::TooLargeCore,
     "CoreData.LoadCopy of a 1.1 GB file, read whole"},
    {RowId::TooLargeCurveCopy, "too-large-curve-copy", kWine, RowWork::TooLarge, "fwdtxt", 8600000, 0,
     "Vorlane.CurveData", "LoadCopy", KitKind::Curve, RowTarget::Succeeds, RowId::Fwdtxt, RowId::TooLargeCurveCopy,
     "CurveData.LoadCopy of a 1.1 GB file, read whole"},
    {RowId::TooLargeCurveLoad, "too-large-curve-load", kWine, RowWork::TooLarge, "fwdtxt", 8600000, 0,
     "Vorlane.CurveData", "Load", KitKind::Curve, RowTarget::Succeeds, RowId::Fwdtxt, RowId::TooLargeCurveLoad,
     "CurveData.Load of a 1.1 GB file, read whole"},
    {RowId::Dialog4k, "dialog4k", kNative | kWine, RowWork::WideDialog, "wide4k", 0, 4000, "Vorlane.CurveData", "Load",
     KitKind::Curve, RowTarget::Usable, RowId::Fwdtxt, RowId::Dialog4k,
     "curve Load until its dialog is usable, 4,000 columns", 1},
    {RowId::Dialog40k, "dialog40k", kNative | kWine, RowWork::WideDialog, "wide40k", 0, 40000, "Vorlane.CurveData",
     "Load", KitKind::Curve, RowTarget::Usable, RowId::Fwdtxt, RowId::Dialog40k,
     "curve Load until its dialog is usable, 40,000 columns (1 MB lines)", 3},
    {RowId::Discrete40k, "discrete40k", kNative | kWine, RowWork::WideDialog, "wide40k", 0, 40000,
     "Vorlane.DiscreteData", "Load", KitKind::Discrete, RowTarget::Usable, RowId::Fwdtxt, RowId::Discrete40k,
     "discrete Load until its dialog is usable, 40,000 columns", 3},
    {RowId::Dialog200k, "dialog200k", kNative | kWine, RowWork::WideDialog, "wide200k", 0, 200000,
     "Vorlane.CurveData", "Load", KitKind::Curve, RowTarget::Usable, RowId::Fwdtxt, RowId::Dialog200k,
     "curve Load until its dialog is usable, 200,000 columns", 20},
    {RowId::DialogLas500k, "dialog-las500k", kNative | kWine, RowWork::WideDialog, "las500k", 0, 500000,
     "Vorlane.CurveData", "Load", KitKind::Curve, RowTarget::Usable, RowId::Fwdtxt, RowId::DialogLas500k,
     "curve Load until its dialog is usable, LAS of 500,000 curve lines", 20},
};

inline const BenchRow& RowOf(RowId id)
{
    for (const BenchRow& r : kBenchRows) {
        if (r.id == id)
            return r;
    }
    return kBenchRows[0];
}

// The row of the name, or null.
inline const BenchRow* FindRow(const char* name)
{
    for (const BenchRow& r : kBenchRows) {
        if (std::strcmp(r.name, name) == 0)
            return &r;
    }
    return nullptr;
}

// The affinity masks a row runs under: "1" (one processor) or "all".
inline bool OneProcessor(const char* cpus) { return std::strcmp(cpus, "1") == 0; }

}  // namespace vorlane::bench
