#pragma once

namespace juce
{
class UndoManager;
class ValueTree;
class Identifier;
class String;
class Button;
class Label;
class Slider;
template <typename ValueType> class NormalisableRange;
} // namespace juce

/** What the editor's controls need to bind to state-tree properties: the number of
    selectable modulation sources and the one undo manager every binding writes through.
    The editor makes one from the processor's undo manager and hands it to its panels.

    Each bind operation creates a missing property with the control's default without the undo
    manager (a stored state always wins over the default), then makes the control refer to the
    property, so every later edit made through the control is one undoable step. */
struct StateBinder
{
    int sourceCount = 64;
    juce::UndoManager* undoManager = nullptr;

    void bindToggle (juce::ValueTree tree, const juce::Identifier& key, bool defaultValue,
                     juce::Button* button) const;

    void bindText (juce::ValueTree tree, const juce::Identifier& key, const juce::String& defaultValue,
                   juce::Label* label) const;

    /** Also makes a double click, or a click with Alt held, return the slider to its default. */
    void bindSlider (juce::ValueTree tree, const juce::Identifier& key, float defaultValue,
                     const juce::NormalisableRange<double>& range, juce::Slider* slider) const;
};
