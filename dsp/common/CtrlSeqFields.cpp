/*
 * Finds the setting a runtime key names and writes the defaults, both through the header's table.
 */
#include "dsp/common/CtrlSeqFields.h"

namespace CtrlSeqFields
{
const CtrlSeqField* fieldOfKey (const juce::String& key) noexcept
{
    // Exactly five characters, as in "A6_g0", so key[3] and key[4] exist.
    if (key.length() != 5 || ! key.startsWith (section.prefix))
        return nullptr;

    return section.find (static_cast<char> (key[3]), FieldChecks::digitOf (static_cast<char> (key[4])));
}

void writeTreeDefaults (juce::ValueTree& trigseq)
{
    FieldTrees::writeDefaults (trigseq, section);
}
} // namespace CtrlSeqFields
