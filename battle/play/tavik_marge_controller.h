// The unit catalogue: one entry per unit kind, one template per generation.
#pragma once

#include <battle/play/tavik_level_controller.h>
#include <platform/core/component.h>
#include <platform/core/fields.h>
#include <platform/core/type_decl.h>

#include <cstdint>
#include <string>
#include <vector>

namespace battle {

struct margeGen {
    std::string unitID;
    int32_t priceIncrementDelta = 50;
    std::vector<tp::TemplateRef> unitGenList; // index = generation

    // The kind's highest generation: the template count minus one.
    int32_t highestGeneration() const { return static_cast<int32_t>(unitGenList.size()) - 1; }

    static void describe(tp::TypeDecl<margeGen>& d);
};

class TavikMargeController final : public tp::Component {
public:
    std::vector<margeGen> unitList;

    static void describe(tp::TypeDecl<TavikMargeController>& d);

    // The first entry of that kind, or nullptr.
    const margeGen* GetThisUnit(const std::string& unitID) const;
    int32_t GetUnitPriceIncrementDelta(const std::string& unitID) const;
};

// The hub catalogue's highest generation of the kind, or -1 without a catalogue entry.
int32_t catalogueHighestGeneration(const std::string& unitID);

} // namespace battle
