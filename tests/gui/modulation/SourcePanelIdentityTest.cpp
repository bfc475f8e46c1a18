#include "gui/modulation/DdItem.h"
#include "gui/modulation/LaneDdItem.h"
#include "tests/gui/modulation/ModRackFixture.h"

#include <vector>

namespace
{
/** One rack unit as the user meets it: its title, the source names its shown handles offer,
    its width per rack height and its title colour. */
struct IdentityRow
{
    int unitIndex;
    const char* title;
    std::vector<juce::String> handles;
    float widthFactor;
    juce::uint32 colour;
};

const IdentityRow identityRows[] {
    { 8, "RND1", { "RND1" }, 0.8190955f, 0xff765b00 },
    { 11, "RND4", { "RND4" }, 0.8190955f, 0xff765b00 },
    { 12, "ENV1", { "ENV1" }, 0.75f, 0xff64162a },
    { 15, "ENV4", { "ENV4" }, 0.75f, 0xff64162a },
    { 32, "2DLFO1", { "TDLFO1", "TDLFO2" }, 0.944724f, 0xff4f6126 },
    { 34, "2DLFO3", { "TDLFO5", "TDLFO6" }, 0.944724f, 0xff4f6126 },
    { 16, "XY1", { "XY1", "XY2" }, 0.7f, 0xff7c514e },
    { 18, "XY3", { "XY5", "XY6" }, 0.7f, 0xff7c514e },
    { 52, "MATH1", { "MATH1" }, 0.6f, 0xff65615a },
    { 55, "MATH4", { "MATH4" }, 0.6f, 0xff65615a },
    { 40, "MCR1-4", { "MACRO1" }, 0.7135678f, 0xff7d4014 }, // one control shown; wider with more
    { 41, "MCR5-8", { "MACRO5" }, 0.7135678f, 0xff7d4014 },
};

/** The source names of the panel's shown drag handles, in child order (lane handles aside). */
void collectShownHandles (juce::Component& component, juce::StringArray& names)
{
    for (auto* child : component.getChildren())
    {
        if (! child->isVisible())
            continue;

        if (auto* handle = dynamic_cast<DdItem*> (child); handle != nullptr && dynamic_cast<LaneDdItem*> (child) == nullptr)
            names.add (handle->getSourceName());

        collectShownHandles (*child, names);
    }
}

using SourcePanelIdentityTest = ModRackFixture;
} // namespace

TEST_F (SourcePanelIdentityTest, EachUnitShowsItsTitleHandlesWidthAndColour)
{
    juce::StringArray tokens;
    for (const auto& row : identityRows)
        tokens.add (juce::String (row.unitIndex + 1) + "0");
    load ("MOD:" + tokens.joinIntoString (" "));

    for (const auto& row : identityRows)
    {
        auto* unit = content.findUnit (row.unitIndex);
        ASSERT_NE (unit, nullptr) << row.title;

        juce::StringArray expected;
        for (const auto& name : row.handles)
            expected.add (name);
        juce::StringArray shown;
        collectShownHandles (*unit, shown);

        EXPECT_EQ (unit->titleLabel.getText(), row.title);
        EXPECT_EQ (shown, expected) << row.title;
        EXPECT_EQ (unit->getWidthFactor(), row.widthFactor) << row.title;
        EXPECT_EQ (unit->unitColour, juce::Colour (row.colour)) << row.title;
    }
}
