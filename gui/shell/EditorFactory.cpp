// The processor's editor hook is defined with the GUI, so the core never depends on it.

#include "core/KWCorvelAudioProcessor.h"
#include "gui/shell/KWCorvelAudioProcessorEditor.h"

juce::AudioProcessorEditor* KWCorvelAudioProcessor::createEditor()
{
    return new KWCorvelAudioProcessorEditor (*this, &filterData, &modData, nullptr, &gateData, &scopeFifo,
                                             modPolarityChangedValue, highlightedSourceValue,
                                             modRackLayoutChangedValue, highlightedLaneValue, canUndo, canRedo,
                                             maintree);
}
