#pragma once

#include "dsp/filter/FilterFields.h"
#include "gui/look/labels/KwCLAF_Label.h"
#include "gui/look/buttons/KwCLAF_LfoButton.h"
#include "gui/look/labels/KwCLAF_VerticalLabel.h"
#include "gui/controls/KwGuiBase.h"
#include "gui/controls/KwModulatableKnob.h"
#include "gui/controls/LFO_WaveformButton.h"
#include "gui/controls/RateCtrlPanel.h"

struct StateBinder;

/** The band-pass engine's own LFO: waveform, rate, depth "Amt" and the bipolar switch "Bi",
    bound to "A2_" keys of the filter tree. */
class Filter_ResoLfoCtrlPanel : public KwGuiBase
{
public:
    Filter_ResoLfoCtrlPanel();
    ~Filter_ResoLfoCtrlPanel() override;

    static constexpr bool syncDefault = FilterFields::defaultOf ("A2_h0") > 0.5f;
    // The rate control binds and resets the sync rate to note index 10, one below the tree's
    // default: a tree always holds it, so only the reset shows it.
    static constexpr int syncRateDefault = 10;
    static constexpr float freeRateMaximum = 20.001f;
    static constexpr float freeRateDefault = FilterFields::defaultOf ("A2_k"), depthDefault = FilterFields::defaultOf ("A2_p");

    void attachToState (juce::ValueTree filterTree, StateBinder* binder);

    /** The controls from a loaded "bp3" tree; missing keys read 0, modulation is cleared. */
    void loadFromState (const juce::ValueTree& bp3Tree);

    void resetControls();
    void refreshModSlots();

    void resized() override;

    juce::DrawablePath separator;
    juce::Label title;
    LFO_WaveformButton waveform { false };
    RateCtrlPanel rate { juce::Colour (0xffd0d0d0) };
    juce::Label amountLabel;
    KwModulatableKnob depth;
    juce::TextButton bipolar { "Bi" };

private:
    juce::SharedResourcePointer<KwCLAF_Label> labelLook;
    juce::SharedResourcePointer<KwCLAF_VerticalLabel> verticalLook;
    juce::SharedResourcePointer<KwCLAF_LfoButton> buttonLook;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Filter_ResoLfoCtrlPanel)
};
