#include "dsp/filter/FilterEngineData.h"

#include "dsp/filter/FilterFields.h"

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
    if (! std::isfinite (value))
        return;

    const auto* field = FilterFields::fieldOfKey (identifier);
    if (field == nullptr)
        return;

    FieldTrees::write (field->kind, field->clampToRange, field->minimum, field->maximum, field->locate (*this), identifier, value);

    switch (field->rule)
    {
        case FilterFieldRule::bandRangeLow:
            // The range stays ordered: a low end above the high end drags the high end along.
            if (reso.rangeLow > reso.rangeHigh)
                reso.rangeHigh = reso.rangeLow.load();
            reso.rangeChanged = true;
            break;

        case FilterFieldRule::bandRangeHigh:
            if (reso.rangeHigh < reso.rangeLow)
                reso.rangeLow = reso.rangeHigh.load();
            reso.rangeChanged = true;
            break;

        case FilterFieldRule::bandSwitch:
            if (value > 0.5f)
                applyBandSwitchRules (static_cast<int> (field->letter - 'r'), field->digit);
            break;

        case FilterFieldRule::none:
            break;
    }
}

void FilterEngineData::copySettingsFrom (const FilterEngineData& other) noexcept
{
    // The settings are the fields of the tables; the values the engines publish for the
    // displays stay, and the band-pass range is read anew.
    auto& source = const_cast<FilterEngineData&> (other);
    for (const auto& section : FilterFields::sections)
        for (const auto& field : section)
            field.locate (*this).copyFrom (field.locate (source));

    reso.rangeChanged = true;
}

void FilterEngineData::applyBandSwitchRules (int band, int number)
{
    if (number == 2)
        return;

    const auto clear = [this] (int b, int switchNumber)
    {
        auto& target = xover.bands[static_cast<size_t> (b)];
        (switchNumber == 0 ? target.mute : target.solo) = false;

        if (tree.isValid())
            tree.setProperty (juce::String ("A4_") + static_cast<char> ('r' + b) + juce::String (switchNumber), 0.0,
                              nullptr);
    };

    if (number == 0)
    {
        clear (band, 1);
        return;
    }

    // Solo: this band's mute and every other band's solo go off, in band order.
    for (int b = 0; b < 3; ++b)
        clear (b, b == band ? 0 : 1);
}
