/*
 * Looks a unit index up in a fixed table of inclusive ranges and calls the constructor function
 * found there. Both public functions go through findEntry, so hasUnit is true for exactly the
 * indices that have a constructor in the table.
 */
#include "gui/modulation/rack/ModUnitPanelFactory.h"

#include "gui/modulation/envf/Mod_EnvfPanel.h"
#include "gui/modulation/gateseq/Mod_GateSeqPanel.h"
#include "gui/modulation/lfo/Mod_LfoPanel.h"
#include "gui/modulation/macro/Mod_MacroPanel.h"
#include "gui/modulation/math/Mod_MathPanel.h"
#include "gui/modulation/random/Mod_RndPanel.h"
#include "gui/modulation/shaper/Mod_ShaperPanel.h"
#include "gui/modulation/stepseq/Mod_StepSeqPanel.h"
#include "gui/modulation/twodlfo/Mod_TwodLfoPanel.h"
#include "gui/modulation/xy/Mod_XyPanel.h"

namespace
{
// Gives each panel class the same plain function signature, which is what lets the table hold them
// as function pointers.
template <typename Panel>
std::unique_ptr<Mod_UnitPanelBase> makePanel (int unitIndex, ModDataHandler* engineData)
{
    return std::make_unique<Panel> (unitIndex, engineData);
}

// One entry per unit kind.
const ModUnitPanelFactory::Entry entries[] {
    { 0, 7, makePanel<Mod_LfoPanel> },           // LFO
    { 8, 11, makePanel<Mod_RndPanel> },          // random
    { 12, 15, makePanel<Mod_EnvfPanel> },        // envelope follower
    { 16, 19, makePanel<Mod_XyPanel> },          // XY pad
    { 24, 27, makePanel<Mod_StepSeqPanel> },     // step sequencer
    { 28, 31, makePanel<Mod_ShaperPanel> },      // shaper
    { 32, 35, makePanel<Mod_TwodLfoPanel> },     // 2-D LFO
    { 40, 41, makePanel<Mod_MacroPanel> },       // macro
    { 48, 51, makePanel<Mod_GateSeqPanel> },     // gate sequencer
    { 52, 55, makePanel<Mod_MathPanel> },        // math
};
} // namespace

const ModUnitPanelFactory::Entry* ModUnitPanelFactory::findEntry (int unitIndex)
{
    // The ranges do not overlap, so the order of the entries does not matter. Index 9 falls in
    // 8..11, while 20 lies between 19 and 24 and matches nothing. The pointer returned stays
    // valid, as the table is static.
    for (const auto& entry : entries)
        if (unitIndex >= entry.first && unitIndex <= entry.last)
            return &entry;

    return nullptr;
}

bool ModUnitPanelFactory::hasUnit (int unitIndex)
{
    return findEntry (unitIndex) != nullptr;
}

std::unique_ptr<Mod_UnitPanelBase> ModUnitPanelFactory::create (int unitIndex, ModDataHandler* engineData)
{
    // The panel receives the index itself, not its offset in the range: index 9 reaches the random
    // panel as 9, not 1.
    if (const auto* entry = findEntry (unitIndex))
        return entry->construct (unitIndex, engineData);

    return nullptr;
}
