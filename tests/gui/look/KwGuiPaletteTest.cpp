/*
 * Pins the values the look code reads from two shared tables, the palette and the modulation
 * source names, so that a reordered or edited entry fails a test. The palette is checked by index
 * and then through the route a source colour takes: source index to kind, kind to colour. The name
 * table is checked by channel, which is one less than the source index. The last test covers
 * lifetime: controls hold both kinds of table through counted shared pointers, and the counts must
 * return to where they began.
 */
#include "gui/controls/KwGuiBase.h"
#include "gui/look/KwGuiPalette.h"
#include "gui/look/ModSourceNameTable.h"

#include <gtest/gtest.h>

TEST (KwGuiPalette, ColoursInIndexOrder)
{
    // The array takes its size from the palette, so a colour added there without a value here is
    // compared with 0 and fails. Position matters: entry 25, for example, is the green that the
    // shared instance test reads again.
    const juce::uint32 expected[KwGuiPalette::numColours] = {
        0xff303030, 0xff202020, 0xff838383, 0xffd0d0d0, 0xff3e3e3e, 0xff4e4e4e, 0xff414141, 0xff222222,
        0xffc3c3c3, 0xffa0a0a0, 0xff414141, 0xffc0c0c0, 0xff121212, 0xff393939, 0xff292929, 0xffd0d0d0,
        0xffd0d0d0, 0xff4e4e4e, 0xff4e4e4e, 0xffa0a0a0, 0xffc0c0c0, 0xffbdbdbd, 0xff3c3c3c, 0xff3e3e3e,
        0xff343434, 0xff00a960, 0xff9fc24d, 0xfff8c100, 0xffc82c55, 0xfff8a39d, 0xff915da3, 0xff7ecef4,
        0xfffa8128, 0xff2cb4ad, 0xffeae1cf, 0xffa0a0a0, 0xff353535, 0xff4e4e4e, 0xff006cfa
    };

    KwGuiPalette palette;

    for (int i = 0; i < KwGuiPalette::numColours; ++i)
        EXPECT_EQ (palette.colours[i].getARGB(), expected[i]) << "palette colour " << i;

    EXPECT_DOUBLE_EQ (palette.velocityOffsets[0], 0.033);
    EXPECT_DOUBLE_EQ (palette.velocityOffsets[1], 0.041);
    EXPECT_DOUBLE_EQ (palette.velocityOffsets[2], 0.048);
    EXPECT_DOUBLE_EQ (palette.velocityOffsets[3], 0.048);
}

TEST (KwGuiPalette, SourceColoursFollowTheSourceKinds)
{
    KwGuiPalette palette;

    // Colour 0 is fully transparent and stands for no source. Index 33 means channel 32, the first
    // 2-D LFO, and gives 0xff9fc24d, which is palette entry 26; the random kind before it uses
    // entry 27, so palette order is not channel order.
    struct Case
    {
        int sourceIndex;
        juce::uint32 colour;
    };

    // Source indexes are channel + 1: the first and last index of every kind, and the none cases.
    const Case cases[] = {
        { 0, 0 },           { 1, 0xff00a960 },  { 8, 0xff00a960 },  { 9, 0xfff8c100 },  { 12, 0xfff8c100 },
        { 13, 0xffc82c55 }, { 16, 0xffc82c55 }, { 17, 0xfff8a39d }, { 24, 0xfff8a39d }, { 25, 0xff915da3 },
        { 28, 0xff915da3 }, { 29, 0xff7ecef4 }, { 32, 0xff7ecef4 }, { 33, 0xff9fc24d }, { 40, 0xff9fc24d },
        { 41, 0xfffa8128 }, { 48, 0xfffa8128 }, { 49, 0xff2cb4ad }, { 52, 0xff2cb4ad }, { 53, 0xffeae1cf },
        { 56, 0xffeae1cf }, { 57, 0 },          { 63, 0 },          { -1, 0 }
    };

    for (const auto& c : cases)
        EXPECT_EQ (palette.getSourceKindColour (ModSourceNameTable::kindOfSource (c.sourceIndex)).getARGB(), c.colour)
            << "source index " << c.sourceIndex;
}

TEST (ModSourceNameTable, ShortNamesByChannel)
{
    ModSourceNameTable names;

    // Checked first because a StringArray returns an empty string for an index out of range: a
    // table that is too short would otherwise pass the blank name loop at the end.
    ASSERT_EQ (names.shortNames.size(), 64);

    // The literals join into one string, so the space that ends each row keeps its last token
    // apart from the next row's first.
    const juce::StringArray expected = juce::StringArray::fromTokens (
        "1 2 3 4 5 6 7 8 "             // LFO
        "1 2 3 4 "                     // random
        "1 2 3 4 "                     // envelope follower
        "X1 Y1 X2 Y2 X3 Y3 X4 Y4 "     // XY
        "1 2 3 4 "                     // step sequencer
        "1 2 3 4 "                     // shaper
        "X1 Y1 X2 Y2 X3 Y3 X4 Y4 "     // 2-D LFO
        "1 2 3 4 5 6 7 8 "             // macro
        "1 2 3 4 "                     // gate sequencer
        "1 2 3 4",                     // math
        false);

    // 8 + 4 + 4 + 8 + 4 + 4 + 8 + 8 + 4 + 4 tokens; a slip in the list above stops here instead of
    // shifting the comparisons.
    ASSERT_EQ (expected.size(), 56);

    for (int channel = 0; channel < 56; ++channel)
        EXPECT_EQ (names.shortNames[channel], expected[channel]) << "channel " << channel;

    for (int channel = 56; channel < 64; ++channel)
        EXPECT_TRUE (names.shortNames[channel].isEmpty()) << "channel " << channel;
}

TEST (ModSourceNameTable, DragAndLaneNames)
{
    ModSourceNameTable names;

    ASSERT_EQ (names.sourceNames.size(), 56);
    ASSERT_EQ (names.ctrlSeqLaneNames.size(), 16);

    const std::pair<int, const char*> dragCases[] = {
        { 0, "LFO1" },     { 7, "LFO8" },     { 8, "RND1" },     { 11, "RND4" },   { 12, "ENV1" },
        { 16, "XY1" },     { 18, "XY3" },     { 23, "XY8" },     { 24, "STPSQ1" }, { 28, "SHAPER1" },
        { 32, "TDLFO1" },  { 39, "TDLFO8" },  { 40, "MACRO1" },  { 47, "MACRO8" }, { 48, "GATESEQ1" },
        { 51, "GATESEQ4" }, { 52, "MATH1" },  { 55, "MATH4" }
    };

    for (const auto& [channel, name] : dragCases)
        EXPECT_EQ (names.sourceNames[channel], juce::String (name)) << "channel " << channel;

    // The second XY unit's X output: drag name counts outputs, the short name counts units.
    EXPECT_EQ (names.sourceNames[18], "XY3");
    EXPECT_EQ (names.shortNames[18], "X2");

    // Lane numbers start at one and carry no leading zero, so index 9 reads "tsq10".
    EXPECT_EQ (names.ctrlSeqLaneNames[0], "tsq1");
    EXPECT_EQ (names.ctrlSeqLaneNames[9], "tsq10");
    EXPECT_EQ (names.ctrlSeqLaneNames[15], "tsq16");
}

TEST (SharedGuiInstances, OneInstancePerProcessUntilTheLastHolderGoes)
{
    // The probes hold one reference each for the whole test, which keeps both objects alive and
    // their counts readable after the controls have gone.
    juce::SharedResourcePointer<KwGuiPalette> probe;
    juce::SharedResourcePointer<ModSourceNameTable> nameProbe;
    // Later counts are compared with these starting values, so other holders in the process do not
    // matter.
    const int paletteHolders = probe.getReferenceCount();
    const int nameHolders = nameProbe.getReferenceCount();

    {
        auto first = std::make_unique<KwGuiBase>();
        auto second = std::make_unique<KwGuiBase>();
        juce::SharedResourcePointer<ModSourceNameTable> names;

        EXPECT_EQ (&first->palette.getObject(), &second->palette.getObject());
        EXPECT_EQ (&first->palette.getObject(), &probe.getObject());
        EXPECT_EQ (&names.getObject(), &nameProbe.getObject());
        EXPECT_EQ (probe.getReferenceCount(), paletteHolders + 2);

        // Destroying one control must release one reference and leave the colours readable through
        // the other.
        first.reset();
        EXPECT_EQ (probe.getReferenceCount(), paletteHolders + 1);
        EXPECT_EQ (second->palette->colours[25].getARGB(), 0xff00a960u);
    }

    EXPECT_EQ (probe.getReferenceCount(), paletteHolders);
    EXPECT_EQ (nameProbe.getReferenceCount(), nameHolders);
}
