#include "gui/shell/KWCorvelAudioProcessorEditor.h"

#include "core/KWCorvelAudioProcessor.h"

KWCorvelAudioProcessorEditor::KWCorvelAudioProcessorEditor (
    KWCorvelAudioProcessor& owner, FilterEngineData*, ModDataHandler*, FxDataHandler*, GateCtrlSeqData*,
    ScopeSampleFifo*, juce::Value, juce::Value, juce::Value, juce::Value, juce::Value, juce::Value, StateBinder*,
    juce::ValueTree)
    : juce::AudioProcessorEditor (owner)
{
    setSize (955, 576);
}

void KWCorvelAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}

void KWCorvelAudioProcessorEditor::handleCommandMessage (int) {}
