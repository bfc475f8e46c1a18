#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class KWCorvelAudioProcessor;
class FilterEngineData;
class ModDataHandler;
class FxDataHandler;
class GateCtrlSeqData;
class ScopeSampleFifo;
struct StateBinder;

/** The plug-in's editor window. */
class KWCorvelAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    KWCorvelAudioProcessorEditor (KWCorvelAudioProcessor& processor, FilterEngineData* filterData,
                                  ModDataHandler* modData, FxDataHandler* unused, GateCtrlSeqData* gateData,
                                  ScopeSampleFifo* scopeFifo, juce::Value modPolarityChanged,
                                  juce::Value sharedValue1, juce::Value modRackLayoutChanged,
                                  juce::Value sharedValue2, juce::Value canUndo, juce::Value canRedo,
                                  StateBinder* binder, juce::ValueTree mainTree);

    void paint (juce::Graphics&) override;
    void handleCommandMessage (int commandId) override;
};
