/*
 * Copies a value tree into XML elements, node by node, writing doubles independently of the
 * process locale; an invalid tree gives null.
 */
#include "base/StateXmlWriter.h"

#include "base/NumberText.h"

std::unique_ptr<juce::XmlElement> StateXmlWriter::fromTree (const juce::ValueTree& tree)
{
    if (! tree.isValid())
        return {};

    auto element = std::make_unique<juce::XmlElement> (tree.getType());

    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName (i);
        const auto& value = tree.getProperty (name);

        // An attribute holds only text, so binary data goes in as base64 under a prefixed name
        // that JUCE's own tree reader recognises.
        if (const auto* data = value.getBinaryData())
            element->setAttribute ("base64:" + name.toString(), data->toBase64Encoding());
        else
            element->setAttribute (name, textOf (value));
    }

    for (const auto& child : tree)
        element->addChildElement (fromTree (child).release());

    return element;
}

juce::String StateXmlWriter::textOf (const juce::var& value)
{
    // A double 1 is written "1.0", an int 1 stays "1".
    return value.isDouble() ? exactNumberText (static_cast<double> (value)) : value.toString();
}
