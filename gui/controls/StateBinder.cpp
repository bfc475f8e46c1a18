// The binder's record lives with the processor; its operations need the GUI module, so they
// are compiled with the editor's code.

#include "gui/controls/StateBinder.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
// Creates the property when the tree itself lacks it; children are not searched. No undo
// step is recorded, so binding never dirties the history, but listeners see the default.
bool createIfMissing (juce::ValueTree& tree, const juce::Identifier& key, const juce::var& defaultValue)
{
    if (tree.hasProperty (key))
        return false;

    tree.setProperty (key, defaultValue, nullptr);
    return true;
}
} // namespace

void StateBinder::bindToggle (juce::ValueTree tree, const juce::Identifier& key, bool defaultValue,
                              juce::Button* button) const
{
    jassert (button != nullptr && tree.isValid());
    if (button == nullptr || ! tree.isValid())
        return;

    createIfMissing (tree, key, defaultValue);
    button->getToggleStateValue().referTo (tree.getPropertyAsValue (key, undoManager));
}

void StateBinder::bindText (juce::ValueTree tree, const juce::Identifier& key, const juce::String& defaultValue,
                            juce::Label* label) const
{
    jassert (label != nullptr && tree.isValid());
    if (label == nullptr || ! tree.isValid())
        return;

    if (createIfMissing (tree, key, defaultValue))
        label->setText (defaultValue, juce::dontSendNotification);

    label->getTextValue().referTo (tree.getPropertyAsValue (key, undoManager));
}

void StateBinder::bindSlider (juce::ValueTree tree, const juce::Identifier& key, float defaultValue,
                              const juce::NormalisableRange<double>& range, juce::Slider* slider) const
{
    jassert (slider != nullptr && tree.isValid());
    if (slider == nullptr || ! tree.isValid())
        return;

    createIfMissing (tree, key, static_cast<double> (defaultValue));

    // The range comes first, so referring the value clamps nothing that the tree holds.
    slider->setNormalisableRange (range);
    slider->getValueObject().referTo (tree.getPropertyAsValue (key, undoManager));
    slider->setDoubleClickReturnValue (true, static_cast<double> (defaultValue), juce::ModifierKeys::altModifier);
}
