// The eight automation classes by ProgID: what the class factories create.
#include <memory>

#include "automation/AutomationObject.h"
#include "automation/CCurveData.h"
#include "automation/DiscreteData.h"
#include "automation/PlainLoaders.h"
#include "automation/TextLayData.h"
#include "text/Bytes.h"

namespace vorlane {

namespace {

// Maps ProgIDs to functions that build the automation objects. A caller finds a row with
// FindClassByProgId, or walks the table through AutomationClasses, and then calls the row's
// create. Make gives each class the same function type, and its result belongs to the caller.
template <class T>
std::unique_ptr<AutomationObject> Make()
{
    return std::make_unique<T>();
}

const ClassInfo kClasses[] = {
    {"CCoreData", "Vorlane.CoreData", &Make<CCoreData>},
    {"CCurveData", "Vorlane.CurveData", &Make<CCurveData>},
    {"DiscreteData", "Vorlane.DiscreteData", &Make<DiscreteData>},
    {"LithologyData", "Vorlane.LithologyData", &Make<LithologyData>},
    {"PropLayData", "Vorlane.PropLayData", &Make<PropLayData>},
    {"CSampleData", "Vorlane.SampleData", &Make<CSampleData>},
    {"CSymbolData", "Vorlane.SymbolData", &Make<CSymbolData>},
    {"TextLayData", "Vorlane.TextLayData", &Make<TextLayData>},
};

}  // namespace

const ClassInfo* AutomationClasses(std::size_t* count)
{
    *count = sizeof kClasses / sizeof kClasses[0];
    return kClasses;
}

const ClassInfo* FindClassByProgId(const char* progId)
{
    if (!progId)
        return nullptr;
    for (const ClassInfo& c : kClasses) {
        // Case is ignored, so "vorlane.curvedata" finds the CCurveData row. The pointer leads into
        // the static table and must not be freed.
        if (SameIgnoringAsciiCase(c.progId, progId))
            return &c;
    }
    return nullptr;
}

}  // namespace vorlane
