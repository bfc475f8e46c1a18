/*
 * Builds a selector with two positions from a static table of captions, colours and binding rules,
 * and binds it to one key of a unit's tree. useDirectionCaptions() changes the text and the look
 * of the same two buttons, so the stored index keeps its meaning as a position. This object shares
 * ownership of that second look, which is why the destructor has to detach it from the buttons.
 */
#include "gui/effects/units/modulation/ChorusWaveButton.h"

#include "gui/look/DerivedColours.h"
#include "gui/look/buttons/waveform/KwCLAF_BbpWaveformButton.h"
#include "gui/look/buttons/waveform/KwCLAF_WaveformButton.h"

ChorusWaveButton::ChorusWaveButton()
    : KwModeSelectorBase (makeTable(), sharedLook<KwCLAF_WaveformButton>(), false)
{
}

// Members are destroyed before the base class, whose buttons are still alive at that point.
ChorusWaveButton::~ChorusWaveButton()
{
    // The direction look may go with this member; the buttons must not point at it then.
    if (directionLook != nullptr)
        for (int i = 0; i < getNumPositions(); ++i)
            getButton (i).setLookAndFeel (nullptr);
}

KwModeSelectorBase::Table ChorusWaveButton::makeTable()
{
    const juce::SharedResourcePointer<KwGuiPalette> palette;
    const auto& c = palette->colours;

    Table t;
    t.captions = { "Sin", "Tri" };
    t.tooltips = { "Selects the waveform of the modulation signal" };
    t.sliderName = "ClockType";
    t.rowCell = 0.49f;
    t.rowEdges = { juce::Button::ConnectedOnRight, juce::Button::ConnectedOnLeft };
    t.fontSizes = { 1.0 };
    t.outline = DerivedColours::scaled (c[16], 0.6666667f);
    t.on = c[16];
    t.off = c[7];
    t.textOff = c[19];
    t.textOn = c[18];
    t.background = juce::Colour (0x00000000);
    t.followMilliseconds = 100;
    // A preset or an old state may hold any number; the selector always shows one of its two.
    t.bindSelectsFirstBelowRange = true;
    t.clampToPositions = true;
    return t;
}

void ChorusWaveButton::bindToState (juce::ValueTree unitTree, StateBinder* binder, const juce::String& key,
                                    int defaultIndex)
{
    attachToState (unitTree, binder, key, defaultIndex);
}

void ChorusWaveButton::useDirectionCaptions()
{
    if (directionLook == nullptr)
        directionLook = sharedLook<KwCLAF_BbpWaveformButton>();

    const char* const captions[] { "Down", "Up" };
    // The two captions match the two positions set in makeTable(); a third position there would
    // read past the array.
    for (int i = 0; i < getNumPositions(); ++i)
    {
        auto& button = getButton (i);
        button.setButtonText (captions[i]);
        if (&button.getLookAndFeel() != directionLook.get())
            button.setLookAndFeel (directionLook.get());
    }
}
