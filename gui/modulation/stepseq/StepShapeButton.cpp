/*
 * Lets the user pick one of seven shapes for a step and keeps the buttons, the hidden slider and
 * currentShape in agreement. A click runs from button to slider to onStepRedraw at once. A change
 * of the bound value runs the other way, through two short timers that first select the button and
 * then redraw. currentShape is the guard between both directions: a value equal to it is ignored,
 * so an update does not circle back.
 */
#include "gui/modulation/stepseq/StepShapeButton.h"

#include "dsp/modulation/ModFields.h"
#include "gui/controls/LayoutShare.h"
#include "gui/controls/StateBinder.h"
#include "gui/look/DerivedColours.h"

#include <cmath>

namespace
{
struct ShapeEntry
{
    const char* tooltip;
    int edges;
};

constexpr int left = juce::Button::ConnectedOnLeft, right = juce::Button::ConnectedOnRight,
              top = juce::Button::ConnectedOnTop, bottom = juce::Button::ConnectedOnBottom;

// The position in this table is the shape number that is stored, and resized() also relies on it:
// 1 to 3 form the left column and 4 to 6 the right. The edges name the sides on which a button
// touches a neighbour.
const ShapeEntry shapeTable[StepShapeButton::numShapes] {
    { "Flat shape", bottom },
    { "Down shape", right | top | bottom },
    { "Down curve shape", right | top | bottom },
    { "Down curve2 shape", right | top },
    { "Up shape", left | top | bottom },
    { "Up curve shape", left | top | bottom },
    { "Up curve2 shape", left | top },
};
} // namespace

StepShapeButton::StepShapeButton()
    : background (palette->colours[7])
{
    valueSlider.setName ("ClockType");
    valueSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    valueSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    valueSlider.setRange (0.0, 6.0);
    valueSlider.addListener (this);
    addChildComponent (valueSlider);

    const auto outline = DerivedColours::towardWhite (background, 0.8333333f);
    for (int i = 0; i < numShapes; ++i)
    {
        auto& b = shapeButtons[static_cast<size_t> (i)];
        addAndMakeVisible (b);
        b.setButtonText (juce::String (i));
        b.setTooltip (shapeTable[i].tooltip);
        b.setConnectedEdges (shapeTable[i].edges);
        // Radio groups work among children of the same parent, so every selector can use the same
        // number without affecting the others.
        b.setRadioGroupId (1000);
        b.setClickingTogglesState (true);
        b.setLookAndFeel (&look.get());
        b.getProperties().set ("fontsize", 0.75);
        b.getProperties().set ("cornerfactor", 4.0);
        b.getProperties().set ("bgcolor", background.toString());
        b.getProperties().set ("outlinecolor", outline.toString());
        b.getProperties().set ("index", i);
        b.setColour (juce::TextButton::buttonOnColourId, DerivedColours::towardWhite (palette->colours[3], 0.8333333f));
        b.setColour (juce::TextButton::buttonColourId, background);
        b.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff999999));
        b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff101010));
        b.addListener (this);
    }

    // Matches the initial currentShape of 0.
    shapeButtons[0].setToggleState (true, juce::dontSendNotification);
}

StepShapeButton::~StepShapeButton()
{
    stopTimer (selectTimerId);
    stopTimer (redrawTimerId);
    watched.removeListener (this);
    valueSlider.removeListener (this);

    // The member look is released before shapeButtons are destroyed, so the buttons must let go of
    // it here.
    for (auto& b : shapeButtons)
    {
        b.removeListener (this);
        b.setLookAndFeel (nullptr);
    }
}

void StepShapeButton::attachToState (juce::ValueTree unitTree, StateBinder* binder, const juce::Identifier& shapeKey)
{
    if (binder == nullptr || ! unitTree.isValid())
        return;

    const auto& shape = ModFields::field (ModFields::stepseq::table, 's');
    binder->bindSlider (unitTree, shapeKey, shape.defaultValue, { shape.minimum, shape.maximum }, &valueSlider);
    // Referring to another source notifies the listeners already present, so this object is taken
    // off first, which also makes a second attach possible. The slider must be bound before this
    // point, because watched takes over the source the slider has now.
    watched.removeListener (this);
    watched.referTo (valueSlider.getValueObject());
    watched.addListener (this);

    // Binding notifies asynchronously; the stored shape is shown from the start.
    stopTimer (selectTimerId);
    selectFromSlider();
}

void StepShapeButton::buttonClicked (juce::Button* button)
{
    // A button that the radio group has just switched off is no choice and must not write its
    // shape.
    if (button == nullptr || ! button->getToggleState())
        return;

    const int a = static_cast<int> (button->getProperties()["index"]);
    if (a == currentShape || a < 0)
        return;

    // Set before the slider, so that the delayed selection the slider triggers finds nothing to
    // do. Going from 2 to 5, the timer later reads 5, sees it is already current and returns.
    currentShape = a;
    valueSlider.setValue (static_cast<double> (a), juce::sendNotificationSync);
    redrawStep();
}

void StepShapeButton::redrawStep()
{
    if (onStepRedraw != nullptr)
        onStepRedraw (stepIndex);
}

void StepShapeButton::sliderValueChanged (juce::Slider*)
{
    startTimer (selectTimerId, 100);
}

void StepShapeButton::valueChanged (juce::Value&)
{
    // The selection comes 50 ms before the redraw, so the owner draws with the new currentShape.
    // Another change within that time restarts both waits.
    startTimer (selectTimerId, 100);
    startTimer (redrawTimerId, 150);
}

void StepShapeButton::selectFromSlider()
{
    // A huge or non-finite value must not overflow the conversion.
    const double raw = valueSlider.getValue();
    // Fractions are cut off, so 3.7 selects 3. A non-finite value becomes -1, which the next check
    // ignores.
    const int v = std::isfinite (raw) ? static_cast<int> (juce::jlimit (-1.0, 1.0e6, raw)) : -1;
    if (v == currentShape || v < 0)
        return;

    currentShape = v;
    // The limit protects the array index, as 7 or more has no button. Without notification the
    // switch cannot reach buttonClicked() and write the value back.
    if (v < numShapes)
        shapeButtons[static_cast<size_t> (v)].setToggleState (true, juce::dontSendNotification);
}

void StepShapeButton::timerCallback (int timerId)
{
    // Stopped first, so each start gives one call.
    stopTimer (timerId);

    if (timerId == selectTimerId)
        selectFromSlider();
    else if (timerId == redrawTimerId)
        redrawStep();
}

void StepShapeButton::resized()
{
    const int w = juce::jmax (getWidth() - 2, 0), h = juce::jmax (getHeight() - 2, 0);
    // Four rows of equal height are centred vertically. With h = 100, r is 24 and y0 is 3; row 2
    // then starts at 51 and holds shape 2 on the left and shape 5 on the right.
    const int r = LayoutShare::inFloat (h, 0.241f);
    const int y0 = 1 + LayoutShare::inFloat (h - 4 * r, 0.5f);
    shapeButtons[0].setBounds (1, y0, w, r);

    const int rc = juce::jmin (w, LayoutShare::inFloat (w, 0.5f));
    const int lc = w - rc;
    for (int i = 1; i <= 3; ++i)
    {
        shapeButtons[static_cast<size_t> (i)].setBounds (1, y0 + i * r, lc, r);
        shapeButtons[static_cast<size_t> (i + 3)].setBounds (lc + 1, y0 + i * r, rc, r);
    }
}

void StepShapeButton::paint (juce::Graphics& g)
{
    g.fillAll (background);
}
