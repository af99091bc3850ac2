// ClassTable: the eight automation classes by ProgID, what the class factories create.
#pragma once

#include <memory>
#include <string_view>

#include "automation/AutomationObject.h"
#include "automation/CCurveData.h"
#include "automation/DiscreteData.h"
#include "automation/PlainLoaders.h"
#include "automation/TextLayData.h"

namespace vorlane {

template <class T>
std::unique_ptr<AutomationObject> MakeAutomationObject()
{
    return std::make_unique<T>();
}

// In ProgID order.
inline constexpr ClassInfo kAutomationClasses[] = {
    {"CCoreData", "Vorlane.CoreData", &MakeAutomationObject<CCoreData>},
    {"CCurveData", "Vorlane.CurveData", &MakeAutomationObject<CCurveData>},
    {"DiscreteData", "Vorlane.DiscreteData", &MakeAutomationObject<DiscreteData>},
    {"LithologyData", "Vorlane.LithologyData", &MakeAutomationObject<LithologyData>},
    {"PropLayData", "Vorlane.PropLayData", &MakeAutomationObject<PropLayData>},
    {"CSampleData", "Vorlane.SampleData", &MakeAutomationObject<CSampleData>},
    {"CSymbolData", "Vorlane.SymbolData", &MakeAutomationObject<CSymbolData>},
    {"TextLayData", "Vorlane.TextLayData", &MakeAutomationObject<TextLayData>},
};

// The class of exactly that ProgID, as the tables spell it; null when there is none. For
// the tables paired when the server is compiled.
constexpr const ClassInfo* AutomationClassNamed(std::string_view progId)
{
    for (const ClassInfo& c : kAutomationClasses) {
        if (progId == c.progId)
            return &c;
    }
    return nullptr;
}

}  // namespace vorlane
