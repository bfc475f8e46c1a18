/*
 * Parses a rack's chain string into tokens with unique codes.
 */
#include "gui/rack/RackChainToken.h"

#include <algorithm>

std::vector<RackChainToken> RackChainToken::readAll (const juce::String& chain, int headerLength)
{
    std::vector<RackChainToken> tokens;
    if (chain.length() <= headerLength)
        return tokens;

    juce::StringArray texts;
    texts.addTokens (chain.substring (headerLength), " \n\r\t", "");

    std::vector<int> codesSeen;
    for (const auto& text : texts)
    {
        // The framework's integer reading: blanks, one minus sign, digits; anything else is 0.
        const int value = text.getIntValue();
        // The last decimal digit is the flag: "31" gives code 3 minimised, "30" code 3 open.
        const RackChainToken token { value / 10, value % 10 > 0 };

        // Code 0 is treated alike, so of several tokens reading as 0 only the first stays.
        if (std::find (codesSeen.begin(), codesSeen.end(), token.code) != codesSeen.end())
            continue;

        codesSeen.push_back (token.code);
        tokens.push_back (token);
    }

    return tokens;
}
