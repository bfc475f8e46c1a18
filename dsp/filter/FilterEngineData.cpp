#include "dsp/filter/FilterEngineData.h"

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
    // Every key is "A", section digit, "_", letter, digit; anything else is not ours.
    if (! std::isfinite (value) || identifier.length() != 5 || identifier[0] != 'A' || identifier[2] != '_')
        return;

    const auto letter = identifier[3];
    const auto last = identifier[4];
    const int number = (last >= '0' && last <= '9') ? static_cast<int> (last - '0') : -1;

    switch (identifier[1])
    {
        case '0': setMaster (letter, number, identifier, value); break;
        case '1': setSvf (letter, number, identifier, value); break;
        case '2': setReso (letter, number, identifier, value); break;
        case '3': setDual (letter, number, identifier, value); break;
        case '4': setXover (letter, number, identifier, value); break;
        case '5': setFormant (letter, number, identifier, value); break;
        case '6': setResonator (letter, number, identifier, value); break;
        default: break;
    }
}

void FilterEngineData::copySettingsFrom (const FilterEngineData& other) noexcept
{
    power = other.power;
    filterType = other.filterType;
    pan = other.pan;
    level = other.level;
    mix = other.mix;
    masterIn = other.masterIn;
    masterOut = other.masterOut;
    svf = other.svf;

    // The display values the band-pass engine publishes stay; the range is read anew.
    auto& r = reso;
    const auto& o = other.reso;
    r.mode = o.mode;
    r.bp1 = o.bp1;
    r.bp2 = o.bp2;
    r.bp3 = o.bp3;
    r.reso = o.reso;
    r.drive = o.drive;
    r.spread = o.spread;
    r.smooth = o.smooth;
    r.drivePos = o.drivePos;
    r.sync = o.sync;
    r.clock = o.clock;
    r.syncRate = o.syncRate;
    r.freeRate = o.freeRate;
    r.depth = o.depth;
    r.wave = o.wave;
    r.attack = o.attack;
    r.release = o.release;
    r.inGain = o.inGain;
    r.envAmount = o.envAmount;
    r.rangeLow = o.rangeLow;
    r.rangeHigh = o.rangeHigh;
    r.bipolar = o.bipolar;
    r.rangeChanged = true;

    dual = other.dual;
    xover = other.xover;
    formant = other.formant;
    resonator = other.resonator;
}

void FilterEngineData::setMaster (juce::juce_wchar letter, int number, const juce::String& id, float value) noexcept
{
    switch (letter)
    {
        case 'a': if (number == 0) power = toFlag (value); break;
        case 'e': if (number == 0) filterType = juce::jlimit (0, 5, truncatedInt (value)); break;
        case 'c': pan.setFromIdSuffix (id, value); break;
        case 'd': level.setFromIdSuffix (id, value); break;
        case 'f': mix.setFromIdSuffix (id, value); break;
        case 'h': if (number == 0) masterIn = value; break;
        case 'i': if (number == 0) masterOut = value; break;
        default: break;
    }
}

void FilterEngineData::setSvf (juce::juce_wchar letter, int number, const juce::String& id, float value) noexcept
{
    switch (letter)
    {
        case 'a': svf.cutoff.setFromIdSuffix (id, value); break;
        case 'b': svf.reso.setFromIdSuffix (id, value); break;
        case 'c': svf.morph.setFromIdSuffix (id, value); break;
        case 'd': svf.drive.setFromIdSuffix (id, value); break;
        case 'e': svf.offset.setFromIdSuffix (id, value); break;
        case 'f': svf.smooth.setFromIdSuffix (id, value); break;
        case 'g': if (number == 0) svf.drivePos = truncatedInt (value); break;
        case 'h': if (number == 0) svf.offsetRange = truncatedInt (value); break;
        default: break;
    }
}

void FilterEngineData::setReso (juce::juce_wchar letter, int number, const juce::String& id, float value) noexcept
{
    auto& r = reso;

    switch (letter)
    {
        case 'b': r.bp1.setFromIdSuffix (id, value); return;
        case 'e': r.reso.setFromIdSuffix (id, value); return;
        case 'f': r.drive.setFromIdSuffix (id, value); return;
        case 'g': r.spread.setFromIdSuffix (id, value); return;
        case 'j': r.syncRate.setFromIdSuffix (id, value); return;
        case 'k': r.freeRate.setFromIdSuffix (id, value); return;
        case 'm': r.smooth.setFromIdSuffix (id, value); return;
        case 'p': r.depth.setFromIdSuffix (id, value); return;
        case 's': r.attack.setFromIdSuffix (id, value); return;
        case 't': r.release.setFromIdSuffix (id, value); return;
        case 'u': r.inGain.setFromIdSuffix (id, value); return;
        case 'v': r.envAmount.setFromIdSuffix (id, value); return;
        default: break;
    }

    if (number != 0)
        return;

    switch (letter)
    {
        case 'a': r.mode = truncatedInt (value); break;
        case 'c': r.bp2 = value; break;
        case 'd': r.bp3 = value; break;
        case 'h': r.sync = toFlag (value); break;
        case 'i': r.clock = truncatedInt (value); break;
        case 'n': r.drivePos = truncatedInt (value); break;
        case 'r': r.wave = truncatedInt (value); break;
        case 'y': r.bipolar = toFlag (value); break;

        case 'w':
            // The range stays ordered: a low end above the high end drags the high end along.
            r.rangeLow = value;
            if (value > r.rangeHigh)
                r.rangeHigh = value;
            r.rangeChanged = true;
            break;

        case 'x':
            r.rangeHigh = value;
            if (value < r.rangeLow)
                r.rangeLow = value;
            r.rangeChanged = true;
            break;

        default: break;
    }
}

void FilterEngineData::setDual (juce::juce_wchar letter, int number, const juce::String& id, float value) noexcept
{
    if (letter >= 'a' && letter <= 'n')
    {
        const int index = static_cast<int> (letter - 'a');
        auto& f = dual.filters[static_cast<size_t> (index / 7)];

        switch (index % 7)
        {
            case 0: if (number == 0) f.enabled = toFlag (value); break;
            case 1: if (number == 0) f.kind = truncatedInt (value); break;
            case 2: if (number == 0) f.ladderMode = truncatedInt (value); break;
            case 3: f.cutoff.setFromIdSuffix (id, value); break;
            case 4: f.reso.setFromIdSuffix (id, value); break;
            case 5: f.morph.setFromIdSuffix (id, value); break;
            default: f.drive.setFromIdSuffix (id, value); break;
        }
        return;
    }

    switch (letter)
    {
        case 'o': dual.octaveOffset.setFromIdSuffix (id, value); break;
        case 'p': dual.smoothing.setFromIdSuffix (id, value); break;
        case 'r': dual.shift.setFromIdSuffix (id, value); break;
        case 'q': if (number == 0) dual.routing = truncatedInt (value); break;
        default: break;
    }
}

void FilterEngineData::setXover (juce::juce_wchar letter, int number, const juce::String& id, float value)
{
    if (letter >= 'a' && letter <= 'o')
    {
        const int index = static_cast<int> (letter - 'a');
        auto& band = xover.bands[static_cast<size_t> (index / 5)];
        ModulatedParam* params[] { &band.drive, &band.pan, &band.level, &band.haas, &band.mix };
        params[index % 5]->setFromIdSuffix (id, value);
        return;
    }

    if (letter == 'p' && number == 0)
        xover.lowCross = value;
    else if (letter == 'q' && number == 0)
        xover.highCross = value;

    if (letter < 'r' || letter > 't' || number < 0 || number > 2)
        return;

    const int bandIndex = static_cast<int> (letter - 'r');
    auto& band = xover.bands[static_cast<size_t> (bandIndex)];
    RelaxedAtomic<bool>* switches[] { &band.mute, &band.solo, &band.spare };
    *switches[number] = value > 0.0f;

    if (value > 0.5f)
        applyBandSwitchRules (bandIndex, number);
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

void FilterEngineData::setFormant (juce::juce_wchar letter, int number, const juce::String& id, float value) noexcept
{
    auto& f = formant;

    if (letter >= 'a' && letter <= 'd')
        return f.filters[static_cast<size_t> (letter - 'a')].vowel.setFromIdSuffix (id, value);

    if (letter >= 'e' && letter <= 'h')
        return f.filters[static_cast<size_t> (letter - 'e')].morphPos.setFromIdSuffix (id, value);

    if (letter >= 'q' && letter <= 't')
    {
        if (number >= 0 && number <= 2)
            f.filters[static_cast<size_t> (letter - 'q')].morphVowels[static_cast<size_t> (number)]
                = truncatedInt (value);
        return;
    }

    switch (letter)
    {
        case 'i': f.x.setFromIdSuffix (id, value); return;
        case 'j': f.y.setFromIdSuffix (id, value); return;
        case 'k': f.freeRate.setFromIdSuffix (id, value); return;
        case 'l': f.syncRate.setFromIdSuffix (id, value); return;
        case 'm': f.depth.setFromIdSuffix (id, value); return;
        case 'n': f.reso.setFromIdSuffix (id, value); return;
        case 'o': f.glide.setFromIdSuffix (id, value); return;
        case 'y': f.outLevel.setFromIdSuffix (id, value); return;
        default: break;
    }

    if (letter == 'p' && number >= 0 && number <= 3)
        f.filters[static_cast<size_t> (number)].morph = toFlag (value);
    else if (letter == 'u' && number >= 0 && number <= 3)
        f.filters[static_cast<size_t> (number)].voice = truncatedInt (value);
    else if (letter == 'v' && number == 0)
        f.lfoOn = toFlag (value);
    else if (letter == 'v' && number == 1)
        f.lfoDir = truncatedInt (value);
    else if (letter == 'v' && number == 2)
        f.spare = value;
    else if (letter == 'w' && number == 0)
        f.sync = toFlag (value);
    else if (letter == 'x' && number == 0)
        f.clock = truncatedInt (value);
}

void FilterEngineData::setResonator (juce::juce_wchar letter, int number, const juce::String& id, float value) noexcept
{
    auto& r = resonator;

    if (letter >= 'b' && letter <= 'u')
    {
        const int index = static_cast<int> (letter - 'b');
        auto& unit = r.resonators[static_cast<size_t> (index / 4)];
        ModulatedParam* params[] { &unit.note, &unit.fine, &unit.pan, &unit.level };
        params[index % 4]->setFromIdSuffix (id, value);
        return;
    }

    switch (letter)
    {
        case 'a': if (number >= 0 && number <= 4) r.resonators[static_cast<size_t> (number)].on = toFlag (value); break;
        case 'v':
            if (number == 0) r.inFilterOn = toFlag (value);
            else if (number == 1) r.inFilterType = truncatedInt (value);
            break;
        case 'w': r.inFilterCutoff.setFromIdSuffix (id, value); break;
        case 'x': r.decay.setFromIdSuffix (id, value); break;
        case 'y': r.colour.setFromIdSuffix (id, value); break;
        case 'z': r.outLevel.setFromIdSuffix (id, value); break;
        default: break;
    }
}
