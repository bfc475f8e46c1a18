#include "dsp/effects/model/FxDataHandler.h"

#include "dsp/effects/model/FxFields.h"

namespace
{
// The integer at the start of a chain token, as the editor writes it; text that is not a
// number reads as 0, and absurdly long digit runs saturate instead of overflowing.
int tokenValue (const juce::String& token)
{
    auto p = token.getCharPointer().findEndOfWhitespace();
    const bool negative = *p == '-';

    if (*p == '-' || *p == '+')
        ++p;

    juce::int64 value = 0;
    for (; p.isDigit(); ++p)
        value = juce::jmin (value * 10 + static_cast<juce::int64> (*p - '0'), juce::int64 { 1000000000 });

    return static_cast<int> (negative ? -value : value);
}
} // namespace

FxDataHandler::FxDataHandler (juce::UndoManager* sharedUndoManager)
    : KwDataModelBase (sharedUndoManager)
{
}

FxDataHandler::~FxDataHandler() = default;

int FxDataHandler::effectTypeFor (juce::juce_wchar family, juce::juce_wchar digit) noexcept
{
    // A type character that is not a digit counts as 0.
    const int index = (digit >= '0' && digit <= '9') ? static_cast<int> (digit - '0') : 0;
    return family > 0 && family < 128 ? FxFields::typeOf (static_cast<char> (family), index) : -1;
}

bool FxDataHandler::isNumberKey (const juce::String& key) noexcept
{
    if (key.startsWith ("A0_"))
        return key.length() > 3;

    if (key.length() < 6 || ! key.startsWith ("F_") || key[4] != '_' || isChainStringKey (key))
        return false;

    if (key[2] == 'Z')
        return true;

    return FxFields::isNumberKeyOf (effectTypeFor (key[2], key[3]), key);
}

void FxDataHandler::valueTreePropertyChanged (juce::ValueTree& changedTree, const juce::Identifier& property)
{
    const auto key = property.toString();

    // A removed property is no value: a loader that empties the tree before refilling it
    // must not reset the records it is about to restore.
    if (key.length() < 3 || ! changedTree.hasProperty (property))
        return;

    const auto family = key[2];
    const float value = static_cast<float> (static_cast<double> (changedTree.getProperty (property)));

    if (family == 'Z')
    {
        setRackParameter (key, value);
        return;
    }

    if (! std::isfinite (value))
        return;

    if (family == '_')
    {
        if (key == "A0_0")
            mainFilterLane.setFromValue (value);
        return;
    }

    if (key.length() < 6)
        return;

    const auto letter = key[5];
    const int type = effectTypeFor (family, key[3]);

    if (! FxFields::hasTable (type))
        return;

    if (letter == '0')
        setLane (type, value);
    else if (const auto* f = FxFields::fieldOfLetter (type, letter))
        FieldTrees::write (f->kind, f->clampToRange, f->minimum, f->maximum, f->locate (*this), key, value);

    if (type == 14 && changesTremoloPanPicture (letter, key))
        tremoloPan.displayChanged = true;
}

bool FxDataHandler::changesTremoloPanPicture (juce::juce_wchar letter, const juce::String& key) noexcept
{
    // The waveform is a plain field, written whatever the slot digit; depth, start, offset
    // and shape count only for their base value (a digit 1..9 is a slot or nothing).
    if (letter == 'h')
        return true;

    const auto last = key.getLastCharacter();
    const bool baseValue = last < '1' || last > '9';
    return baseValue && (letter == 'd' || letter == 'e' || letter == 'f' || letter == 'g');
}

CtrlSeqLane* FxDataHandler::laneOf (int type) noexcept
{
    CtrlSeqLane* lane = nullptr;
    visitRecord (type, [&] (auto& record) {
        if constexpr (std::is_base_of_v<FxRecordHead, std::decay_t<decltype (record)>>)
            lane = &record.lane;
    });
    return lane;
}

void FxDataHandler::setLane (int type, float value) noexcept
{
    if (auto* lane = laneOf (type))
        lane->setFromValue (value);
}

void FxDataHandler::copySettingsFrom (const FxDataHandler& other) noexcept
{
    rackPower = other.rackPower;
    mainFilterLane = other.mainFilterLane.load();

    // The tables locate fields in a model they may write; the other model is only read.
    auto& source = const_cast<FxDataHandler&> (other);

    for (int type = 1; type < FxFields::numTypes; ++type)
    {
        for (const auto& f : FxFields::sections[static_cast<size_t> (type)])
            f.locate (*this).copyFrom (f.locate (source));

        if (auto* lane = laneOf (type))
            *lane = source.laneOf (type)->load();
    }
}

void FxDataHandler::setRackParameter (const juce::String& key, float value)
{
    if (decodeRackKey (key, value, rackPower, rackString))
        parseRackString();
}

void FxDataHandler::parseRackString()
{
    if (rackString.isEmpty())
        rackString = tree.getProperty (rackStringId).toString();

    FxRackOrder decoded;

    if (rackString.isNotEmpty())
    {
        juce::StringArray tokens;
        tokens.addTokens (rackString.substring (3), " \n\r\t", "");
        tokens.removeEmptyStrings();

        juce::Array<int> seenCodes;

        for (const auto& token : tokens)
        {
            const int code = tokenValue (token) / 10;

            if (seenCodes.contains (code))
                continue;

            seenCodes.add (code);

            decoded.add (code - 1); // past the capacity (only a damaged string) is dropped
        }
    }

    rackOrder = decoded;

    if (onRackOrderChanged)
        onRackOrderChanged();
}

void FxDataHandler::resendTree (juce::ValueTree treeToSend)
{
    for (int i = 0; i < treeToSend.getNumProperties(); ++i)
        valueTreePropertyChanged (treeToSend, treeToSend.getPropertyName (i));

    for (int i = 0; i < treeToSend.getNumChildren(); ++i)
        resendTree (treeToSend.getChild (i));
}
