/*
 * Shows a row of step sliders as one control, so that a single drag can sweep over many steps. The
 * sliders ignore the mouse themselves: this component finds the one under the pointer, forwards
 * events to it and remembers it in activeSlider. Connection flags join neighbouring steps into
 * groups, and resized gives each group one wide slider and records its rectangle for the hit test.
 * Shape, gate, output and polarity are stored as properties on the sliders. One slow timer checks
 * whether the control is showing, and a faster one follows the playing step while it is showing
 * and enabled.
 */
#include "gui/controls/Mslider.h"

#include "dsp/modulation/ModFields.h"
#include "gui/controls/StateBinder.h"
#include "dsp/modulation/ModDataHandler.h"
#include "gui/look/DerivedColours.h"

// The slot is clamped because it later indexes stepSeqUnits; the assertion reports a bad one in
// debug builds only.
Mslider::Mslider (ModDataHandler* data, int slot)
    : unitSlot (juce::jlimit (0, 3, slot)),
      modData (data),
      stepColour (palette->stepSeqColour),
      accentColour (DerivedColours::towardWhite (stepColour, 0.8333333f)),
      backgroundColour (palette->colours[7])
{
    jassert (slot >= 0 && slot <= 3);
    createStepSliders();
    // Hiding a parent does not call visibilityChanged on its children, so this timer checks once a
    // second for the component's whole life.
    startTimer (visibilityTimerId, 1000);
}

Mslider::~Mslider()
{
    stopTimer (playingStepTimerId);
    stopTimer (visibilityTimerId);
    activeSlider = nullptr;

    // A look must not be destroyed while a component still refers to it, so the sliders let go of
    // it first.
    for (auto& slider : stepSliders)
        slider.setLookAndFeel (nullptr);
}

void Mslider::createStepSliders()
{
    for (int i = 0; i < numSteps; ++i)
    {
        auto& s = stepSliders[static_cast<size_t> (i)];
        s.setName (juce::String (i + 1));
        addAndMakeVisible (s);
        s.setLookAndFeel (&look.get());
        s.setSliderStyle (juce::Slider::LinearBarVertical);
        s.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        // Mouse events go to this component instead, which passes them on to the slider it picks.
        s.setInterceptsMouseClicks (false, false);
        // Velocity mode is not switched on here; these settings apply when Ctrl or Alt is held,
        // which swaps the drag mode.
        s.setVelocityModeParameters (1.0, 1, 0.05, true,
                                     static_cast<juce::ModifierKeys::Flags> (juce::ModifierKeys::ctrlModifier
                                                                             | juce::ModifierKeys::altModifier));
        s.setTooltip ({});
        s.setColour (juce::Slider::backgroundColourId, stepColour.withAlpha (static_cast<juce::uint8> (0x1a)));
        s.setColour (juce::Slider::rotarySliderOutlineColourId, stepColour.withAlpha (static_cast<juce::uint8> (0x14)));
        s.setColour (juce::Slider::trackColourId, stepColour);
        s.setColour (juce::Slider::thumbColourId, normalThumbColour (i));
        s.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
        s.setColour (juce::Slider::textBoxTextColourId, stepColour.withAlpha (static_cast<juce::uint8> (0xe6)));
        s.getProperties().set ("bgcolor", "ff222222");
        s.getProperties().set ("gate", 1.0);
        s.getProperties().set ("shape", 0);
    }
}

// Keeps the index to a single digit by moving to the next letter from 10 on: ('l', 3) gives "l3"
// and ('l', 12) gives "m2". This holds up to index 19.
juce::String Mslider::stepKeySuffix (char letter, int index)
{
    const auto first = static_cast<juce::juce_wchar> (static_cast<unsigned char> (letter));
    return index < 10 ? juce::String::charToString (first) + juce::String (index)
                      : juce::String::charToString (first + 1) + juce::String (index - 10);
}

juce::Colour Mslider::normalThumbColour (int step) const
{
    return step % 4 == 0 ? accentColour : DerivedColours::scaled (stepColour, 0.9090909f);
}

// Binds every step, including those hidden inside a group. The default for 'l' also serves the
// steps whose key moves on to the next letter. Without a binder or a valid tree the sliders stay
// unbound.
void Mslider::attachToState (juce::ValueTree unitTree, StateBinder* binder, const juce::String& prefix)
{
    if (binder == nullptr || ! unitTree.isValid())
        return;

    for (int i = 0; i < numSteps; ++i)
        binder->bindSlider (unitTree, prefix + stepKeySuffix ('l', i), ModFields::defaultOf (ModFields::stepseq::table, 'l'), { 0.0, 1.0 }, &stepSliders[static_cast<size_t> (i)]);
}

void Mslider::setStepShapes (const std::array<int, numSteps>& shapes)
{
    for (int i = 0; i < numSteps; ++i)
        setStepShape (i, shapes[static_cast<size_t> (i)]);
}

void Mslider::setStepShape (int step, int shape)
{
    if (! juce::isPositiveAndBelow (step, numSteps))
        return;

    auto& s = stepSliders[static_cast<size_t> (step)];
    s.getProperties().set ("shape", shape);
    s.repaint();
}

// Flag k joins step k to step k + 1, and this counts the set flags in a row from the given step.
// With flags 0 and 1 set and flag 2 clear, step 0 gives 2, so its slider covers three cells, while
// step 2 gives 0.
int Mslider::groupLength (int step) const
{
    int n = 0;
    for (int k = step; k < numConnectFlags && connectFlags[static_cast<size_t> (k)]; ++k)
        ++n;
    return n;
}

void Mslider::setConnections (const std::array<bool, numConnectFlags>& newFlags)
{
    connectFlags = newFlags;

    for (int i = 0; i < numSteps; ++i)
        stepSliders[static_cast<size_t> (i)].getProperties().set ("numconnect", static_cast<double> (groupLength (i)));

    // The size has not changed, so no layout would follow by itself; the groups need new bounds,
    // visibility and hit rectangles.
    resized();
}

void Mslider::setBipolar (bool bipolar)
{
    for (auto& s : stepSliders)
    {
        s.getProperties().set ("biflag", bipolar ? 1 : 0);
        // Setting a component property causes no redraw, so it is requested here.
        s.repaint();
    }
}

void Mslider::setOutput (float output)
{
    for (auto& s : stepSliders)
    {
        s.getProperties().set ("output", static_cast<double> (output));
        s.repaint();
    }
}

void Mslider::setGate (float gate)
{
    for (auto& s : stepSliders)
    {
        s.getProperties().set ("gate", static_cast<double> (gate));
        s.repaint();
    }
}

// Cells have a whole-pixel width and the remainder is split to centre the row. For sixteen steps
// in a width of 300, W is 298, e is 18 and x0 is 6; if flag 0 is set, the first slider is 36 wide.
void Mslider::resized()
{
    const int W = juce::jmax (getWidth() - 2, 0);
    const int H = juce::jmax (getHeight() - 2, 0);
    const int e = static_cast<int> (static_cast<float> (W) * 0.0625f);
    const int x0 = 1 + (W - numSteps * e) / 2;

    hitRects.clearQuick();
    hitStep.clearQuick();

    for (int i = 0; i < numSteps; ++i)
    {
        auto& s = stepSliders[static_cast<size_t> (i)];
        const bool startsGroup = i == 0 || ! connectFlags[static_cast<size_t> (i - 1)];
        s.setVisible (startsGroup);

        if (! startsGroup)
            continue;

        const juce::Rectangle<int> r (x0 + i * e, 1, e * (1 + groupLength (i)), H);
        hitRects.add (r);
        // Joined steps add no rectangle, so the rectangle's position in the list is not the step
        // number; hitStep maps it back.
        hitStep.add (i);
        s.setBounds (r);
    }

    dragY = H / 2 + 1;
    // Step 0 always starts a group, so the list has a first and a last entry. The limits lie one
    // pixel inside the row's ends.
    dragMinX = hitRects.getFirst().getX() + 1;
    dragMaxX = hitRects.getLast().getRight() - 1;
}

juce::Slider* Mslider::stepSliderAt (juce::Point<int> point)
{
    for (int k = 0; k < hitRects.size(); ++k)
    {
        if (! hitRects.getReference (k).contains (point))
            continue;

        auto& s = stepSliders[static_cast<size_t> (hitStep[k])];
        if (s.isVisible())
            return &s;
    }

    return nullptr;
}

juce::MouseEvent Mslider::forSlider (juce::Slider& slider, const juce::MouseEvent& e)
{
    return e.getEventRelativeTo (&slider);
}

void Mslider::mouseDown (const juce::MouseEvent& e)
{
    // A wheel move or double click can leave activeSlider set, so an earlier slider is released
    // before the new press.
    if (activeSlider != nullptr)
        activeSlider->mouseUp (forSlider (*activeSlider, e));

    activeSlider = stepSliderAt (e.getPosition());
    if (activeSlider != nullptr)
        activeSlider->mouseDown (forSlider (*activeSlider, e));
}

void Mslider::mouseDrag (const juce::MouseEvent& e)
{
    // A right-button drag edits nothing further: it may be on its way to a menu.
    if (e.mods.isRightButtonDown() || juce::ModifierKeys::currentModifiers.isRightButtonDown())
        return;

    // The step is looked up at mid-height with x held inside the row, so a drag that strays above,
    // below or past the ends still finds a step. The slider itself receives the real pointer
    // position. The inner jmax keeps the limits in order when the row is too narrow.
    const int x = juce::jlimit (dragMinX, juce::jmax (dragMinX, dragMaxX), e.getPosition().x);
    auto* target = stepSliderAt ({ x, dragY });
    if (target == nullptr)
        return;

    if (target == activeSlider)
    {
        target->mouseDrag (forSlider (*target, e));
        return;
    }

    // Each step entered gets a fresh press at the pointer's height, so a fast sweep sets them all.
    if (activeSlider != nullptr)
        activeSlider->mouseUp (forSlider (*activeSlider, e));

    activeSlider = target;
    target->mouseDown (forSlider (*target, e));
}

void Mslider::mouseUp (const juce::MouseEvent& e)
{
    if (activeSlider != nullptr)
        activeSlider->mouseUp (forSlider (*activeSlider, e));

    activeSlider = nullptr;
}

void Mslider::mouseExit (const juce::MouseEvent& e)
{
    if (activeSlider != nullptr)
        activeSlider->mouseUp (forSlider (*activeSlider, e));

    activeSlider = nullptr;

    // Each slider gets a release and an exit, hidden ones included, so none keeps a pressed or
    // hover state.
    for (auto& s : stepSliders)
    {
        s.mouseUp (forSlider (s, e));
        s.mouseExit (forSlider (s, e));
    }
}

void Mslider::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return;

    activeSlider = stepSliderAt (e.getPosition());
    if (activeSlider != nullptr)
        activeSlider->mouseDoubleClick (forSlider (*activeSlider, e));
}

void Mslider::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // Once a press has become a drag, the drag sets the value and the wheel is ignored.
    if (e.mouseWasDraggedSinceMouseDown())
        return;

    if (auto* s = stepSliderAt (e.getPosition()))
    {
        activeSlider = s;
        s->mouseWheelMove (forSlider (*s, e), wheel);
    }
}

void Mslider::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void Mslider::visibilityChanged()
{
    updateTimerState();
}

void Mslider::parentHierarchyChanged()
{
    updateTimerState();
}

void Mslider::enablementChanged()
{
    updateTimerState();
}

void Mslider::updateTimerState()
{
    if (isShowing() && isEnabled())
    {
        // Starting a running timer again would restart its interval, and this method is called
        // repeatedly.
        if (! isTimerRunning (playingStepTimerId))
            startTimer (playingStepTimerId, 55);
    }
    else
    {
        stopTimer (playingStepTimerId);
    }
}

void Mslider::timerCallback (int timerId)
{
    if (timerId == visibilityTimerId)
    {
        updateTimerState();
        return;
    }

    if (timerId != playingStepTimerId || modData == nullptr)
        return;

    // Polls the step and recolours two sliders when it changes: going from 3 to 4, slider 3 gets
    // its normal thumb colour back and slider 4 the playing colour.
    const int step = modData->stepSeqUnits[static_cast<size_t> (unitSlot)].displayStep.load();
    if (step == shownStep)
        return;

    // The old step is reset before the new one is marked, so if both clamp to the same slider it
    // ends up marked.
    const int previous = juce::jlimit (0, numSteps - 1, shownStep);
    stepSliders[static_cast<size_t> (previous)].setColour (juce::Slider::thumbColourId, normalThumbColour (previous));

    const int current = juce::jlimit (0, numSteps - 1, step);
    stepSliders[static_cast<size_t> (current)].setColour (juce::Slider::thumbColourId, juce::Colour (playingColour));
    // Stores the unclamped step; a clamped one would differ from an out-of-range displayStep at
    // every tick.
    shownStep = step;
}
