/*
 * Checks that a value tree written to XML keeps its doubles exact to the bit and written with a
 * point, and that numbers stored with a decimal comma are mended when read. One table of values
 * and expected texts feeds both the sample tree and the assertions, so a property's position is
 * also its table index. The writer's checks sit in one function that runs a second time under a
 * comma locale. The reader's tests take single texts first, then whole parsed documents, where
 * either a tree of defaults or a test on the key decides which attributes are numbers.
 */
#include "base/StateXmlReader.h"
#include "base/StateXmlWriter.h"
#include "tests/support/DecimalCommaLocale.h"

#include <gtest/gtest.h>

namespace
{
struct ValueCase
{
    // The var's type picks the form, not just its amount: the double 1.0 gives "1.0", the int 3
    // gives "3" and the bool true gives "1".
    juce::var value;
    const char* text;
};

// Doubles in their shortest exact text (a whole one keeps its ".0"), everything else as it is.
const ValueCase valueCases[] {
    { 0.25, "0.25" },
    { -0.35, "-0.35" },
    { 1.0, "1.0" },
    { 0.0, "0.0" },
    { static_cast<double> (0.33f), "0.33000001311302185" },
    { 0.000001, "1e-06" },
    { 6.5e20, "6.5e+20" },
    { 3, "3" },
    { true, "1" },
    { "3,5", "3,5" },
    { "MOD:10 20", "MOD:10 20" },
};

// Properties are named p0 to p10 after their row in the table. checkWriter finds them again by
// position, so they must be set in table order.
juce::ValueTree sampleTree()
{
    juce::ValueTree tree ("root");
    for (int i = 0; i < (int) std::size (valueCases); ++i)
        tree.setProperty ("p" + juce::String (i), valueCases[i].value, nullptr);

    juce::ValueTree child ("child");
    juce::ValueTree grandchild ("grandchild");
    grandchild.setProperty ("g", 0.125, nullptr);
    child.appendChild (grandchild, nullptr);
    // A third has no finite decimal or binary form, so a text cut short would read back as a
    // different double.
    child.setProperty ("c", 1.0 / 3.0, nullptr);
    child.setProperty ("data", juce::MemoryBlock ("ab", 2), nullptr);
    tree.appendChild (child, nullptr);
    tree.appendChild (juce::ValueTree ("second"), nullptr);
    return tree;
}

// Returns void because a failed ASSERT_ leaves by a plain return. That ends only this function;
// the calling test carries on with its next line.
void checkWriter()
{
    for (const auto& c : valueCases)
        EXPECT_EQ (StateXmlWriter::textOf (c.value), juce::String (c.text)) << c.text;

    const auto xml = StateXmlWriter::fromTree (sampleTree());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "root");

    // Every property in order, each double reading back to the bit.
    ASSERT_EQ (xml->getNumAttributes(), (int) std::size (valueCases));
    for (int i = 0; i < (int) std::size (valueCases); ++i)
    {
        const auto& c = valueCases[i];
        EXPECT_EQ (xml->getAttributeName (i), "p" + juce::String (i));
        EXPECT_EQ (xml->getAttributeValue (i), juce::String (c.text)) << c.text;
        // Ints, bools and strings are left out: "3,5" here is text that must survive untouched,
        // not a number to read back.
        if (c.value.isDouble())
        {
            // Compared without tolerance. For the widened 0.33f the text must give back exactly
            // that double, not the nearby 0.33.
            EXPECT_EQ (StateXmlReader::numberFromText (c.text), static_cast<double> (c.value)) << c.text;
        }
    }

    // Children in order, recursively, binary data as createXml writes it.
    ASSERT_EQ (xml->getNumChildElements(), 2);
    const auto* child = xml->getChildElement (0);
    EXPECT_EQ (child->getTagName(), "child");
    EXPECT_EQ (StateXmlReader::numberFromText (child->getStringAttribute ("c")), 1.0 / 3.0);
    EXPECT_EQ (child->getChildByName ("grandchild")->getStringAttribute ("g"), "0.125");
    // The "base64:" prefix in the attribute's name marks binary data; by it ValueTree::fromXml
    // knows to decode the text into a memory block again, as the next check shows.
    EXPECT_EQ (child->getStringAttribute ("base64:data"), juce::MemoryBlock ("ab", 2).toBase64Encoding());
    EXPECT_EQ (juce::ValueTree::fromXml (*child)["data"].getBinaryData()->toString(), "ab");
    EXPECT_EQ (xml->getChildElement (1)->getTagName(), "second");
}
} // namespace

TEST (StateXmlWriter, WritesNumbersExactlyWithAPoint)
{
    checkWriter();
    // An invalid tree gives no element at all rather than an empty one, so the result can be null.
    EXPECT_EQ (StateXmlWriter::fromTree ({}), nullptr);
}

TEST (StateXmlWriter, WritesNumbersExactlyWithAPointUnderADecimalComma)
{
    // Has to come before checkWriter, which does all its writing and reading inside the call.
    KW_SWITCH_TO_DECIMAL_COMMA (locale);
    checkWriter();
}

TEST (StateXmlReader, GivesAPointOnlyToNumbersWrittenWithADecimalComma)
{
    // A comma turns into a point only when the whole text is one number: digits before the comma,
    // perhaps none after it, and an exponent only if complete. So "5," becomes "5." but ",5"
    // stays, "1,5e" stays for want of exponent digits, and "1.234,5" and "1,2,3" stay because they
    // hold a second separator.
    const std::pair<const char*, const char*> cases[] {
        { "0,25", "0.25" },        { "-1,0", "-1.0" },        { "+0,5", "+0.5" },
        { "12,75", "12.75" },      { "1,000000000000000e-06", "1.000000000000000e-06" },
        { "2,5E+07", "2.5E+07" },  { "0.25", "0.25" },        { "1.234,5", "1.234,5" },
        { "1,2,3", "1,2,3" },      { ",5", ",5" },            { "5,", "5." },
        { "3,5 kHz", "3,5 kHz" },  { "1,5e", "1,5e" },        { "Track1", "Track1" },
        { "", "" },                { "-,5", "-,5" },          { "0,", "0." },
        { "1,e-6", "1.e-6" },      { "1,e", "1,e" },
    };

    for (const auto& [text, mended] : cases)
        EXPECT_EQ (StateXmlReader::withDecimalPoint (text), juce::String (mended)) << text;
}

TEST (StateXmlReader, MendsOnlyWhatTheDefaultsHoldAsNumbers)
{
    juce::ValueTree defaults ("state");
    defaults.setProperty ("real", 0.5, nullptr).setProperty ("whole", 2, nullptr).setProperty ("flag", false, nullptr);
    defaults.setProperty ("name", "Preset", nullptr);
    juce::ValueTree inner ("inner");
    inner.setProperty ("depth", 1.0, nullptr);
    defaults.appendChild (inner, nullptr);

    // Each attribute tries one rule. An int or bool default counts as a number like a double does,
    // a string default protects "3,5", and an attribute or child element the defaults lack is left
    // alone, however much it looks like a number.
    auto loaded = juce::parseXML ("<state real=\"0,25\" whole=\"3,0\" flag=\"1,0\" name=\"3,5\" unknown=\"0,75\">"
                                  "<inner depth=\"0,5\" name=\"0,5\"/><other depth=\"0,5\"/></state>");
    ASSERT_NE (loaded, nullptr);
    StateXmlReader::mendDecimalCommas (*loaded, defaults);

    EXPECT_EQ (loaded->getStringAttribute ("real"), "0.25");
    // Only the comma is replaced: the text does not become "3", although the default is an int.
    EXPECT_EQ (loaded->getStringAttribute ("whole"), "3.0");
    EXPECT_EQ (loaded->getStringAttribute ("flag"), "1.0");
    EXPECT_EQ (loaded->getStringAttribute ("name"), "3,5");
    EXPECT_EQ (loaded->getStringAttribute ("unknown"), "0,75");
    EXPECT_EQ (loaded->getChildByName ("inner")->getStringAttribute ("depth"), "0.5");
    EXPECT_EQ (loaded->getChildByName ("inner")->getStringAttribute ("name"), "0,5");
    EXPECT_EQ (loaded->getChildByName ("other")->getStringAttribute ("depth"), "0,5");
}

TEST (StateXmlReader, MendsWhatTheKeyTestNamesAsNumbersAllTheWayDown)
{
    auto loaded = juce::parseXML ("<rack n_a=\"0,25\" t_a=\"0,25\"><unit n_b=\"-1,5\" t_b=\"3,5\">"
                                  "<curve n_c=\"0,75\" t_c=\"1,5\"/></unit></rack>");
    ASSERT_NE (loaded, nullptr);
    // This overload needs no defaults; the key alone decides, at each depth. The t_ attributes
    // hold texts that would be mended by their form, so they show that the key test is what spares
    // them.
    StateXmlReader::mendDecimalCommas (*loaded, [] (const juce::String& key) noexcept { return key.startsWith ("n_"); });

    const auto* unit = loaded->getChildByName ("unit");
    const auto* curve = unit->getChildByName ("curve");
    EXPECT_EQ (loaded->getStringAttribute ("n_a"), "0.25");
    EXPECT_EQ (unit->getStringAttribute ("n_b"), "-1.5");
    EXPECT_EQ (curve->getStringAttribute ("n_c"), "0.75");
    EXPECT_EQ (loaded->getStringAttribute ("t_a"), "0,25");
    EXPECT_EQ (unit->getStringAttribute ("t_b"), "3,5");
    EXPECT_EQ (curve->getStringAttribute ("t_c"), "1,5");
}
