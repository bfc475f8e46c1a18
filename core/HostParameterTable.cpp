#include "core/HostParameterTable.h"

#include "dsp/filter/FilterFields.h"

#include <limits>

namespace
{
static_assert (FilterFields::numHostParameters == HostParameterTable::numParameters - 1,
               "the filter section owns every host parameter but the last, a placeholder");

/** The last host parameter stands for nothing: no setting, no engine reads it. */
const auto placeholder = FilterField::whole ('_', 0, 0, 0, 1, nullptr).withHost (24, "Dummy", "", ValueTexts::hundredths);

HostParameterTable::ValueToText textFunction (const ValueText& text)
{
    return [show = text.show] (float value, int) { return show (value); };
}

HostParameterTable::TextToValue valueFunction (const ValueText& text)
{
    return [read = text.read] (const juce::String& typed) {
        return read (typed).value_or (std::numeric_limits<float>::quiet_NaN());
    };
}
} // namespace

void HostParameterTable::fill()
{
    nonAutomatableIndexes.clearQuick();
    discreteIndexes.clearQuick();

    for (int i = 0; i < numParameters; ++i)
    {
        const auto [section, found] = FilterFields::hostField (i);
        const auto& field = found != nullptr ? *found : placeholder;
        const auto index = static_cast<size_t> (i);

        ids[index] = section != nullptr ? FieldTrees::keyOf (section->prefix, field.letter, field.valueDigit()).toString() : "dummy";
        names[index] = field.name;
        labels[index] = field.label;
        ranges[index] = juce::NormalisableRange<float> (0.0f, field.maximum, field.step, 1.0f, false);
        defaults[index] = field.defaultValue;
        valueTexts[index] = textFunction (field.text);
        textValues[index] = valueFunction (field.text);

        if (field.step > 0.0f)
            discreteIndexes.add (i);
    }
}

int HostParameterTable::indexOf (const juce::String& identifier) const noexcept
{
    for (int i = 0; i < numParameters; ++i)
        if (ids[(size_t) i] == identifier)
            return i;

    return -1;
}
