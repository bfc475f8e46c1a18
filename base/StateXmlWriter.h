#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** Turns a state tree into an element as ValueTree::createXml does (binary data as base64,
    children in order), except that numbers are written with exactNumberText: JUCE writes
    doubles through a stream that takes the C++ global locale, which a host may have set to a
    decimal comma. */
class StateXmlWriter
{
public:
    /** Null for an invalid tree, as createXml. */
    static std::unique_ptr<juce::XmlElement> fromTree (const juce::ValueTree& tree);

    /** A property value as stored text: a double through exactNumberText, integers and flags
        as digits, anything else as its own text. */
    static juce::String textOf (const juce::var& value);
};
