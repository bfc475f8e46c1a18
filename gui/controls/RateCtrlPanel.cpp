/*
 * Shows a rate either as a note value with a clock type or as a free frequency, depending on the
 * sync toggle. The constructor builds the controls and listens to the toggle's value and to
 * clockIndex; attachToState then binds them to the tree and makes clockIndex follow the clock
 * selector. Changes of either value arrive in valueChanged, which swaps the visible controls and,
 * while synced, starts a short timer that repaints the note knob.
 */
#include "gui/controls/RateCtrlPanel.h"

#include "gui/controls/StateBinder.h"

#include <cmath>

// Each entry is half the one before, so index 7 is "1/1" and index 9 is "1/4".
const char* const RateCtrlPanel::noteNames[numNotes] = { "128/1", "64/1", "32/1", "16/1", "8/1",  "4/1",  "2/1",
                                                         "1/1",   "1/2",  "1/4",  "1/8",  "1/16", "1/32", "1/64" };

void setUpNumberBoxKnob (KwModulatableKnob& knob, juce::Colour kindColour, int slotCount, double sliderFontSize)
{
    // The slot count first: the colours go to the slots the knob shows.
    knob.visibleModSlots = slotCount;
    knob.modSlotsBeside = false;
    knob.compactLayout = true;
    knob.modSlotShare = 0.25f;
    knob.setKnobColour (juce::Colour (0xff4e4e4e));
    knob.setTextColour (juce::Colour (0xffd0d0d0));
    knob.slider.setColour (juce::Slider::thumbColourId, kindColour.brighter (0.5f));
    knob.setModColours (juce::Colour (0xff393939));
    knob.getProperties().set ("fontsize", 1.6);
    knob.slider.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    knob.slider.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff292929));
    knob.slider.getProperties().set ("fontface", "Medium");
    knob.slider.getProperties().set ("fontsize", sliderFontSize);
    knob.useNumboxLook();
    // Laid out by hand at the end, so that the layout uses the slot count, share and look set
    // above.
    knob.resized();
}

RateCtrlPanel::RateCtrlPanel (juce::Colour kindColour) : background (palette->colours[5])
{
    // The sync button and the knobs take this grey as a literal, so palette entry 5 must equal it
    // for them to blend into the panel.
    jassert (background == juce::Colour (0xff4e4e4e));

    addAndMakeVisible (clockType);

    addAndMakeVisible (syncButton);
    syncButton.setButtonText ("sync");
    syncButton.setLookAndFeel (&syncLook.get());
    syncButton.setClickingTogglesState (true);
    syncButton.setTooltip ("BPM synced speed");
    syncButton.getProperties().set ("svgname", "sync");
    syncButton.getProperties().set ("outlinecolor", juce::Colour (0xffd0d0d0).darker (0.4f).toString());
    syncButton.getProperties().set ("reducefactor", 0.1);
    syncButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffd0d0d0));
    syncButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff4e4e4e));
    syncButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff4e4e4e));
    syncButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffa0a0a0));
    syncButton.getToggleStateValue().addListener (this);

    for (auto* knob : { &syncRateKnob, &freeRateKnob })
    {
        addAndMakeVisible (*knob);
        knob->slider.setName (knob == &syncRateKnob ? "SyncRate" : "FreeRate");
        knob->slider.setTooltip ("Sets the clock speed");
        setUpNumberBoxKnob (*knob, kindColour, 2, 0.69);
    }

    clockIndex.addListener (this);
    valueChanged (clockIndex); // the unsynced view until a state says otherwise
}

RateCtrlPanel::~RateCtrlPanel()
{
    stopTimer (0);
    clockIndex.removeListener (this);
    syncButton.getToggleStateValue().removeListener (this);
    // The button must let go of the look before the members are destroyed, since JUCE expects no
    // component to use a look that is going away.
    syncButton.setLookAndFeel (nullptr);
}

void RateCtrlPanel::attachToState (juce::ValueTree tree, StateBinder* binder, const juce::String& prefix,
                                   bool syncDefault, int noteDefault, float freeMaximumHz, float freeDefault)
{
    jassert (binder != nullptr);
    if (binder == nullptr)
        return;

    binder->bindToggle (tree, prefix + "h0", syncDefault, &syncButton);
    clockType.attachToState (tree, binder, prefix + "i0");
    // clockType must be bound first, as its slider's value is what clockIndex follows. The
    // listener added in the constructor stays on clockIndex through referTo, so a new clock type
    // reaches valueChanged.
    clockIndex.referTo (clockType.getValueSlider().getValueObject());

    // The interval of 1.0 keeps the note knob on whole indices, while the free rate's 0.0 below
    // leaves it continuous.
    syncRateKnob.bindToState (tree, binder, prefix + "j", static_cast<float> (noteDefault),
                              { 0.0, static_cast<double> (numNotes - 1), 1.0 }, prefix + "k");
    syncRateKnob.slider.textFromValueFunction = [this] (double value) { return noteText (value); };

    freeRateKnob.bindToState (tree, binder, prefix + "k", freeDefault, { 0.0, 1.0, 0.0 });
    // The text function gets the maximum multiplied by 100, so 20 Hz is passed as 2000. It is
    // captured by value because the argument is gone when the text is made.
    const auto maximum = static_cast<double> (freeMaximumHz * 100.0f);
    freeRateKnob.slider.textFromValueFunction = [maximum] (double value) { return rateToHzText (maximum, value); };

    // JUCE reports Value changes asynchronously, so the bound sync state is applied here at once.
    valueChanged (clockIndex);
}

juce::String RateCtrlPanel::noteText (double noteIndex) const
{
    // A NaN would pass through jlimit, and converting it to int is undefined, so a value that is
    // not finite becomes 0. An index of 9.7 truncates to 9, which with clock index 1 reads "1/4T";
    // an index of 20 reads as the last name, "1/64".
    const auto clamped = std::isfinite (noteIndex) ? juce::jlimit (0.0, static_cast<double> (numNotes - 1), noteIndex) : 0.0;
    const auto index = static_cast<int> (clamped);
    const char* suffixes[] = { "", "T", "D" };
    return juce::String (noteNames[index]) + suffixes[juce::jlimit (0, 2, clockType.getCurrentIndex())];
}

void RateCtrlPanel::setStripColours (juce::Colour colour, juce::Colour modColour)
{
    background = colour;
    clockType.setBackgroundColour (colour);
    syncButton.setColour (juce::TextButton::buttonColourId, colour);
    for (auto* knob : { &syncRateKnob, &freeRateKnob })
    {
        knob->setKnobColour (colour);
        knob->setModColours (modColour);
    }
    repaint();
}

void RateCtrlPanel::paint (juce::Graphics& g)
{
    g.fillAll (background);
}

void RateCtrlPanel::resized()
{
    // At 102 by 82 pixels, w is 100 and h is 80. The top row is 20 high, with the sync button 20
    // wide, a gap of 4 and the clock selector from x 25, 76 wide. The jmin calls keep sizes from
    // going negative in a tiny panel.
    const int w = getWidth() < 3 ? 0 : getWidth() - 2, h = getHeight() < 3 ? 0 : getHeight() - 2;
    const int d = juce::jmin (h, static_cast<int> (static_cast<float> (h) * 0.25f));
    const int e = juce::jmin (w, d);
    syncButton.setBounds (1, 1, e, d);

    const int g = juce::jmin (w - e, static_cast<int> (static_cast<float> (e) * 0.2f));
    clockType.setBounds (e + g + 1, 1, w - e - g, d);

    const int r = h - d;
    const int l = juce::jmin (r, static_cast<int> (static_cast<float> (r) * 0.15f));
    // Both knobs get the same rectangle, since valueChanged shows one of them at a time. In the
    // example above that is y 30, height 51.
    syncRateKnob.setBounds (1, d + l + 1, w, r - l);
    freeRateKnob.setBounds (1, d + l + 1, w, r - l);
}

// Serves both listened values, so it ignores its argument and reads the sync state afresh.
void RateCtrlPanel::valueChanged (juce::Value&)
{
    // Read from the value itself: the toggle may hear of the change after this panel does.
    const bool synced = static_cast<bool> (syncButton.getToggleStateValue().getValue());
    syncRateKnob.setVisible (synced);
    clockType.setVisible (synced);
    freeRateKnob.setVisible (! synced);

    // The note text shows the clock suffix once the selector has followed its value.
    if (synced)
        startTimer (0, 150);
}

void RateCtrlPanel::timerCallback (int timerId)
{
    // Makes the timer a one-shot; otherwise the knob would be repainted every 150 ms. A further
    // change while it is pending starts the wait again.
    stopTimer (timerId);
    syncRateKnob.slider.repaint();
}
