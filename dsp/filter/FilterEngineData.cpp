#include "dsp/filter/FilterEngineData.h"

#include <cmath>

FilterEngineData::FilterEngineData (juce::UndoManager* sharedUndoManager)
    : KwDataModelBase (sharedUndoManager)
{
}

void FilterEngineData::valueTreePropertyChanged (juce::ValueTree& changedTree, const juce::Identifier& property)
{
    const auto& value = changedTree.getProperty (property);
    setParameter (property.toString(), static_cast<float> (static_cast<double> (value)));
}

void FilterEngineData::setParameter (const juce::String& identifier, float value)
{
    changeFlag = true;

    if (identifier.length() < 5 || identifier[0] != 'A' || identifier[2] != '_' || ! std::isfinite (value))
        return;

    const auto section = identifier[1];
    const auto letter = identifier[3];

    if (section != '0')
        return;

    switch (letter)
    {
        case 'a': if (identifier[4] == '0') power = value > 0.5f; break;
        case 'e': if (identifier[4] == '0') filterType = static_cast<int> (juce::jlimit (0.0f, 5.0f, value)); break;
        case 'c': pan.setFromIdSuffix (identifier, value); break;
        case 'd': level.setFromIdSuffix (identifier, value); break;
        case 'f': mix.setFromIdSuffix (identifier, value); break;
        case 'h': if (identifier[4] == '0') masterIn = value; break;
        case 'i': if (identifier[4] == '0') masterOut = value; break;
        default: break;
    }
}
