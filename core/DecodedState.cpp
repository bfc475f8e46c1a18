#include "core/DecodedState.h"

#include "core/KwParamBase.h"

namespace
{
juce::ValueTree treeOf (const juce::XmlElement& state, const char* type)
{
    if (const auto* child = state.getChildByName (type))
        return juce::ValueTree::fromXml (*child);

    return juce::ValueTree (type);
}
} // namespace

DecodedState::DecodedState (const juce::XmlElement& state, const GateCtrlSeqData& patternsBefore,
                            const juce::StringArray& parameterIds, const ParameterValue& parameterValue,
                            const juce::XmlElement* filterBefore, const juce::XmlElement* loadedFilter)
{
    if (filterBefore != nullptr && loadedFilter != nullptr)
    {
        filter.attachToTree (juce::ValueTree::fromXml (*filterBefore));
        KwParamBase::mergeTreeProperties (juce::ValueTree::fromXml (*loadedFilter), filter.getTree());
    }
    else
    {
        filter.attachToTree (treeOf (state, "filtermain"));
    }

    mod.attachToTree (treeOf (state, "modmain"), false);
    fx.attachToTree (treeOf (state, "fxmain"), false);
    gate.startFromPatternsOf (patternsBefore);
    gate.attachToTree (treeOf (state, "trigseq"), false);

    // Every host parameter but "dummy" belongs to the filter.
    for (int i = 0; i < parameterIds.size(); ++i)
        if (parameterIds[i][0] == 'A')
            filter.setParameter (parameterIds[i], parameterValue (i));

    mod.resendTree (mod.getTree().createCopy());
    mod.restoreEditorViews (mod.getTree());
    fx.resendTree (fx.getTree().createCopy());
    gate.replayLoadedTree();
    gate.rebuildPatterns();

    for (size_t i = 0; i < curves.size(); ++i)
        curves[i] = ShaperUnitData::toPointList (mod.shaperUnits[i].getPendingPoints());
}

void DecodedState::install (Handlers handlers, KwCorvel_ModEngineHandler& modHost,
                            KwCorvel_FxEngineHandler& fxHost) const noexcept
{
    handlers.filter.copySettingsFrom (filter);
    handlers.mod.copySettingsFrom (mod);
    handlers.fx.copySettingsFrom (fx);
    handlers.gate.copySettingsFrom (gate);

    for (size_t i = 0; i < curves.size(); ++i)
        handlers.mod.shaperUnits[i].installPoints (curves[i], curveSequences[i]);

    handlers.gate.installPatterns (gate.getStoredPatterns(), patternSequence);
    modHost.installEngines (modRack);
    fxHost.installUnits (fxRack);
}

void DecodedState::adopt (Handlers handlers) const
{
    handlers.filter.copySettingsFrom (filter);
    handlers.mod.copySettingsFrom (mod);
    handlers.mod.adoptRackAndCurvesFrom (mod);
    handlers.fx.copySettingsFrom (fx);
    handlers.fx.resendTree (handlers.fx.getTree().createCopy());
    handlers.gate.copySettingsFrom (gate);
    handlers.gate.adoptPatternsFrom (gate);
}
