#pragma once

#include "gui/look/KwGuiPalette.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class ScopeSampleFifo;

/** A triggered oscilloscope of the scope sample stream. Its timer drains the stream in blocks
    of at most 512 samples into per-channel queues for as long as the display exists, shown or
    not; painting decimates the queued samples into rings of pixel columns (average, minimum and
    maximum of every 4 samples) and draws the averages from the latest rising crossing of the
    trigger level, or from one width behind the newest column when there is none. */
class TriggeredScope : public juce::Component,
                       public juce::Timer
{
public:
    /** The stream must outlive the display; nullptr shows a flat trace. */
    explicit TriggeredScope (ScopeSampleFifo* source);
    ~TriggeredScope() override;

    static constexpr int timerMs = 16;
    static constexpr int maxBlock = 512;
    static constexpr int ringSize = 4096;
    static constexpr int queueSize = 32768;
    static constexpr int traceColourId = 0x1231e12;
    static constexpr int maxTraceColours = 32;

    /** One displayed channel: the column under construction, the rings of completed columns
        and the samples waiting for decimation. */
    struct Channel
    {
        Channel();

        int samplesLeft = 32;
        int writeIndex = 0;
        int pixelCount = 0;
        std::vector<float> averageRing, minimumRing, maximumRing;
        float pixelSum = 0.0f;
        float pixelMax = -1.0f;
        float pixelMin = 1.0f;
        juce::AbstractFifo sampleQueue { queueSize };
        juce::AudioBuffer<float> queueBuffer { 1, queueSize };
        std::vector<float> scratch;
    };

    void enablementChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;

    /** The column the trace starts after: the latest rising crossing of the trigger level in
        the averaged rings, searched backwards from one width behind the newest column, or that
        start itself when none is found. Always within the ring. */
    int findTrigger() const;

    /** Decimates every queued sample into the rings. */
    void processPendingSamples();

    /** The trace path for the current rings, size and zoom: at most one point per ring column. */
    void drawTraces();

    /** Face, grid and rim for the current size. */
    void buildBackground();

    const Channel& getChannel (int index) const { return *channels[static_cast<size_t> (index)]; }
    const juce::DrawablePath& getTrace() const noexcept { return trace; }
    const juce::DrawableComposite& getBackground() const noexcept { return background; }
    bool hasPendingSamples() const noexcept { return needsProcessing; }

    /** Vertical scale of the trace, set by the owning panel: 1 spans -1..+1, 0 is flat. */
    float verticalZoom = 1.0f;

private:
    void queueBlock (const juce::AudioBuffer<float>& block);

    juce::SharedResourcePointer<KwGuiPalette> palette;
    ScopeSampleFifo* source;
    const float samplesPerPixel = 4.0f;
    const float triggerLevel = 0.0f;
    const float triggerPosition = 0.0f;
    std::vector<std::unique_ptr<Channel>> channels;
    bool needsProcessing = false;
    juce::DrawableComposite background;
    juce::DrawablePath face, grid, rim;
    juce::DrawablePath trace;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TriggeredScope)
};
