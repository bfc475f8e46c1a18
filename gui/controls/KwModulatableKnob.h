#pragma once

#include "dsp/common/ModAmountCurves.h"
#include "gui/controls/FxKnob.h"
#include "gui/controls/FxModKnob.h"
#include "gui/look/sliders/KwCLAF_Numbox.h"
#include "gui/controls/KwGuiBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

struct StateBinder;

/** The knob of every continuous parameter: a rotary slider plus up to three modulation slots
    below or beside it. The value is bound to a tree property or attached to a host parameter;
    each slot to a source and an amount property. The knob draws no face of its own: it writes
    display properties on its slider ("Mod" + N, "mod" + N + "trkcolor", "polindex" + N for slot
    N = 1..3, "iscenter", "fontsize", "popupfontsize") that the knob looks read.

    Panels build the knob, set its look, name, colours, fonts, layout members and value text,
    then bind it. */
class KwModulatableKnob : public KwGuiBase
{
public:
    KwModulatableKnob();
    ~KwModulatableKnob() override;

    static constexpr int numModSlots = 3;

    /** The value on id + "0"; slot i on prefix + (2i + 1) (source) and prefix + (2i + 2)
        (amount), the prefix being altPrefix when it is not empty, else id. */
    void bindToState (juce::ValueTree unitTree, StateBinder* binder, const juce::String& id, float defaultValue,
                      const juce::NormalisableRange<double>& range, const juce::String& altPrefix = {});

    /** The value on the host parameter id + "0" (no attachment when the state has no such
        parameter), the slots on id + "1" .. id + "4" in modTree. Stores the parameter's ID. */
    void attachToParameter (juce::AudioProcessorValueTreeState& state, juce::ValueTree modTree, StateBinder* binder,
                            const juce::String& id);

    /** As attachToParameter, without storing the parameter's ID on the slider. */
    void attachToMacroParameter (juce::AudioProcessorValueTreeState& state, juce::ValueTree modTree,
                                 StateBinder* binder, const juce::String& id);

    void setKnobColour (juce::Colour colour);
    void setTextColour (juce::Colour colour);
    void setFontSize (float size);
    /** The outline of every visible slot's amount knob. */
    void setModColours (juce::Colour colour);

    /** Values in [centre - halfWidth, centre + halfWidth) snap to centre, and the looks draw the
        detent when halfWidth > 0; a negative halfWidth snaps nothing. */
    void setCentreMode (double centre, double halfWidth);

    /** Sets the value and clears every visible slot's source and amount (a panel's reset). */
    void setValueClearingModulation (float value);
    void setValue (float value);

    /** Slot 0..2: writes "Mod" + (slot + 1), the depth the rings show: the amount shaped by the
        amount curve, sign kept, exactly 0 for no amount. */
    void setModDepth (int slot, double amount);

    /** Slot 0..2: writes the ring colour as lower-case hexadecimal ARGB and the polarity. */
    void setModRingStyle (int slot, juce::Colour ringColour, bool bipolar);

    /** Turns the knob into a number box: the slider takes the shared number-box look. */
    void useNumboxLook();

    FxModKnob& getModSlot (int slot) { return modSlots[static_cast<size_t> (juce::jlimit (0, numModSlots - 1, slot))]; }
    juce::Label& getValueLabel() noexcept { return valueLabel; }

    void enablementChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    FxKnob slider;

    juce::SharedResourcePointer<KwCLAF_Base> baseLook;
    juce::SharedResourcePointer<KwCLAF_Numbox> numboxLook;
    juce::SharedResourcePointer<ModAmountCurves> amountCurves;

    double velocityOffset = 0.033;

    // Layout, set directly by panels before a layout pass.
    float modSlotShare = 0.25f;  // of the width (beside) or height (below) given to the slots
    bool modSlotsBeside = false; // a column right of the slider rather than a row below it
    int visibleModSlots = 2;     // slots shown and bound; the layouts place at most two
    bool compactLayout = false;  // the number-box layouts

    /** 1 also colours and shows the value label. */
    int labelMode = -1;

private:
    void attachSlots (juce::ValueTree tree, StateBinder* binder, const juce::String& prefix);
    void attach (juce::AudioProcessorValueTreeState& state, juce::ValueTree modTree, StateBinder* binder,
                 const juce::String& id);
    int boundSlotCount() const noexcept;
    void layOutNormal();
    void layOutCompact();

    juce::Label valueLabel;
    std::array<FxModKnob, numModSlots> modSlots;
    juce::Colour knobColour { 0xff202020 };
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> parameterAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwModulatableKnob)
};

// Value-to-text functions that panels install as the slider's text-from-value function; each
// takes the normalised value 0..1.

/** "50 %" for 0.5: the value times 100, rounded. */
juce::String percentValueText (double x);

/** "50" for 0.5: the value times 100, rounded down. */
juce::String hundredFloorValueText (double x);

/** "+50" for 0.75, "-50" for 0.25, "0" for 0.5. */
juce::String bipolarValueText (double x);

/** "360" for 1: the value times 360, rounded down. */
juce::String degreesFloorValueText (double x);

/** "50%" for 0.5: the value times 100, rounded down. */
juce::String percentFloorValueText (double x);

/** -24 dB .. +24 dB in 0.1 dB steps, rounded down: "+12 dB" for 0.75, "0 dB" for 0.5. */
juce::String inGainDbValueText (double x);

/** -100% .. +100%, rounded down: "+50%" for 0.75, "-50%" for 0.25, "0%" for 0.5. */
juce::String signedPercentValueText (double x);

/** A free rate in hertz, 0.01 Hz at x = 0 up to maximum / 100 (rounded down to 0.01 Hz) at
    x = 1 on an exponential curve; the number is padded with blanks to five characters, so the
    unit stays in place: "0.31 Hz", "20   Hz". maximum is the top rate in hundredths of a hertz. */
juce::String rateToHzText (double maximum, double x);

/** A delay time on an exponential curve from 0 at x = 0 to 1 s at x = 1, rounded down: below a
    second in 0.1 ms steps ("99.4 ms" for 0.5), from a second on in 0.01 s steps ("1 s"). */
juce::String expTimeValueText (double x);

/** A frequency in hertz, rounded down to four significant figures at most: "56.78Hz", "440Hz",
    "999.9Hz", "1.23kHz", "20kHz". Takes hertz, not a normalised value. */
juce::String freqToHzText (double hz);
