#include "dsp/effects/model/FxDataHandler.h"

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
    struct Family { char letter; int firstType; int count; };
    static constexpr Family families[] { { 'B', 1, 6 }, { 'C', 7, 8 }, { 'D', 15, 5 }, { 'E', 20, 5 }, { 'F', 25, 2 },
                                         { 'G', 27, 4 }, { 'H', 31, 3 }, { 'I', 34, 4 }, { 'J', 38, 3 } };

    // A type character that is not a digit counts as 0.
    const int index = (digit >= '0' && digit <= '9') ? static_cast<int> (digit - '0') : 0;

    for (const auto& f : families)
        if (family == static_cast<juce::juce_wchar> (f.letter))
            return index < f.count ? f.firstType + index : -1;

    return -1;
}

bool FxDataHandler::isNumberKey (const juce::String& key) noexcept
{
    if (key.startsWith ("A0_"))
        return key.length() > 3;

    if (key.length() < 6 || ! key.startsWith ("F_") || key[4] != '_' || isChainStringKey (key))
        return false;

    return key[2] == 'Z' || effectTypeFor (key[2], key[3]) > 0;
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
    visitRecord (type, [&] (auto& record) { setFxRecordField (record, letter, key, value); });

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

void FxDataHandler::copySettingsFrom (const FxDataHandler& other) noexcept
{
    rackPower = other.rackPower;
    mainFilterLane = other.mainFilterLane.load();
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
