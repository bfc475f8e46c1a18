/*
 * A two-thumb slider that picks a first and a last step and keeps them at least one step apart.
 * mouseDown decides whether a press grabs a thumb, which the base class handles, or the stretch
 * between, which mouseDrag moves itself from the positions stored at the press. valueChanged then
 * widens a range that has collapsed to one step.
 */
#include "gui/controls/RangeSlider.h"

#include "dsp/modulation/ModFields.h"
#include "gui/look/DerivedColours.h"

RangeSlider::RangeSlider()
    : juce::Slider (juce::Slider::TwoValueHorizontal, juce::Slider::NoTextBox)
{
}

void RangeSlider::setUpAsStepRange (juce::LookAndFeel& look, juce::Colour stepColour)
{
    setLookAndFeel (&look);
    setSliderStyle (juce::Slider::TwoValueHorizontal);
    setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    setRange (0.0, 15.0, 1.0);
    setMinAndMaxValues (0.0, 15.0, juce::dontSendNotification);
    setColour (juce::Slider::backgroundColourId, juce::Colour (0xff222222));
    setColour (juce::Slider::thumbColourId, DerivedColours::towardWhite (stepColour, 0.9090909f));
}

void RangeSlider::attachStepRange (juce::ValueTree unitTree, const juce::String& prefix)
{
    if (! unitTree.isValid())
        return;

    const auto& table = ModFields::stepseq::table;
    // Only missing properties get the default, so a range already in the tree survives. Both must
    // exist before the thumbs refer to them below.
    for (const auto& [key, value] : { std::pair<const char*, double> { "d0", ModFields::defaultOf (table, 'd') },
                                      { "e0", ModFields::defaultOf (table, 'e') } })
        if (! unitTree.hasProperty (prefix + key))
            unitTree.setProperty (prefix + key, value, nullptr);

    getMinValueObject().referTo (unitTree.getPropertyAsValue (prefix + "d0", nullptr));
    getMaxValueObject().referTo (unitTree.getPropertyAsValue (prefix + "e0", nullptr));
}

void RangeSlider::mouseDown (const juce::MouseEvent& e)
{
    const float x = e.position.x;
    const float r = static_cast<float> (getLookAndFeel().getSliderThumbRadius (*this));
    const float width = static_cast<float> (getWidth());
    minPosAtPress = static_cast<float> (valueToProportionOfLength (getMinValue())) * width;
    maxPosAtPress = static_cast<float> (valueToProportionOfLength (getMaxValue())) * width;

    // With width 160, radius 5 and steps 4 and 11, the thumbs sit at about 42.7 and 117.3, so a
    // press between about 48.7 and 111.3 drags the range. The base class is not told of such a
    // press, so mouseDrag must not pass it the drag either.
    rangeDrag = x > minPosAtPress + r + 1.0f && x < maxPosAtPress - (r + 1.0f);
    if (! rangeDrag)
        juce::Slider::mouseDown (e);
}

void RangeSlider::mouseDrag (const juce::MouseEvent& e)
{
    if (! rangeDrag)
    {
        if (isEnabled())
            juce::Slider::mouseDrag (e);
        return;
    }

    const float dx = static_cast<float> (e.getDistanceFromDragStartX());
    const float width = juce::jmax (1.0f, static_cast<float> (getWidth()));
    const double first = getMinValue(), last = getMaxValue();
    // Positions count from the press, not from the last event, so rounding to whole steps does not
    // add up during a drag. The limit holds a thumb at the end when the mouse goes past it.
    const auto valueAt = [&] (float position)
    { return proportionOfLengthToValue (static_cast<double> (juce::jlimit (0.0f, 1.0f, position / width))); };

    // A range that touches an end moves only its other side until it has left that end.
    if (last < getMaximum())
        setMinValue (valueAt (dx + minPosAtPress), juce::sendNotificationAsync, false);

    // This tests the value read before the first thumb moved, so both sides still move in the
    // event that brings the range to the start.
    if (first > getMinimum())
        setMaxValue (valueAt (dx + maxPosAtPress), juce::sendNotificationAsync, false);
}

void RangeSlider::valueChanged()
{
    const double first = getMinValue(), last = getMaxValue();
    if (juce::roundToInt (first) != juce::roundToInt (last))
        return;

    // Steps 7 and 7 become 7 and 8, while 15 and 15 have no room above and become 14 and 15.
    // Setting a thumb can call this method again, which then returns early because the steps
    // differ.
    if (last + 1.0 <= getMaximum())
        setMaxValue (last + 1.0, juce::sendNotificationAsync, false);
    else
        setMinValue (first - 1.0, juce::sendNotificationAsync, false);
}
