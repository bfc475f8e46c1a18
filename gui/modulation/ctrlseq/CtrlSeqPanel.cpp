#include "gui/modulation/ctrlseq/CtrlSeqPanel.h"

#include "dsp/common/CtrlSeqFields.h"
#include "gui/controls/StateBinder.h"

CtrlSeqPanel::CtrlSeqPanel (juce::ValueTree seqTree, GateCtrlSeqData* seqData, StateBinder* binder)
    : stepLights (seqData)
{
    const auto& c = palette->colours;
    const juce::Colour laneColour (0xff3a8dfb);

    onButton.setButtonText ("On");
    onButton.setLookAndFeel (&*dirLook);
    onButton.setClickingTogglesState (true);
    onButton.setTooltip ("Control sequencer on/off");
    onButton.setColour (juce::TextButton::buttonColourId, c[5]);
    onButton.setColour (juce::TextButton::buttonOnColourId, laneColour);
    onButton.setColour (juce::TextButton::textColourOffId, c[3]);
    onButton.setColour (juce::TextButton::textColourOnId, c[12]);
    addAndMakeVisible (onButton);

    caption.setText ("CTRL SEQ", juce::dontSendNotification);
    caption.setLookAndFeel (&*labelLook);
    caption.setJustificationType (juce::Justification::centredLeft);
    caption.setColour (juce::Label::textColourId, c[8]);
    caption.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (caption);

    addAndMakeVisible (patterns);
    addAndMakeVisible (stepLights);

    for (int lane = 0; lane < numLanes; ++lane)
    {
        auto handle = std::make_unique<LaneDdItem> (lane, c[9], laneColour, 1.0f);
        addAndMakeVisible (*handle);
        laneHandles[static_cast<size_t> (lane)] = std::move (handle);
    }

    if (binder != nullptr && seqTree.isValid())
    {
        constexpr auto& power = CtrlSeqFields::field ("A6_g0");
        binder->bindToggle (seqTree, "A6_g0", power.defaultValue > 0.5f, &onButton);

        // The whole range, up to "keep the lanes in use": a narrower one would rewrite a
        // stored 12 as pattern 11 merely by opening the view.
        constexpr auto& pattern = CtrlSeqFields::field ("A6_i0");
        static_assert (pattern.maximum == TrigSeqPatternButton::numPatterns);
        binder->bindSlider (seqTree, "A6_i0", pattern.defaultValue,
                            juce::NormalisableRange<double> (pattern.minimum, pattern.maximum, pattern.step),
                            &patterns.patternSlider);
    }
}

CtrlSeqPanel::~CtrlSeqPanel()
{
    onButton.setLookAndFeel (nullptr);
    caption.setLookAndFeel (nullptr);
}

void CtrlSeqPanel::resized()
{
    const int w = getWidth(), h = getHeight();
    const int margin = juce::jmax (1, static_cast<int> (static_cast<float> (w) * 0.02f));
    const int inner = juce::jmax (0, w - 2 * margin);

    const int topRow = static_cast<int> (static_cast<float> (h) * 0.25f);
    const int patternRow = static_cast<int> (static_cast<float> (h) * 0.3f);
    const int lightRow = static_cast<int> (static_cast<float> (h) * 0.2f);
    const int laneRow = juce::jmax (0, h - topRow - patternRow - lightRow);

    const int pad = juce::jmax (1, topRow / 6);
    const int onWidth = static_cast<int> (static_cast<float> (inner) * 0.16f);
    onButton.setBounds (margin, pad, onWidth, juce::jmax (0, topRow - 2 * pad));
    caption.setBounds (margin + onWidth + 2 * pad, pad, juce::jmax (0, inner - onWidth - 2 * pad),
                       juce::jmax (0, topRow - 2 * pad));

    patterns.setBounds (margin, topRow, inner, patternRow);
    stepLights.setBounds (margin, topRow + patternRow + 1, inner, juce::jmax (0, lightRow - 1));

    const int laneTop = topRow + patternRow + lightRow;
    const int side = juce::jmin (laneRow, inner / numLanes);
    const int x0 = margin + (inner - side * numLanes) / 2;
    for (int lane = 0; lane < numLanes; ++lane)
        laneHandles[static_cast<size_t> (lane)]->setBounds (x0 + lane * side, laneTop + (laneRow - side) / 2, side, side);
}

void CtrlSeqPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[1]);
}
