#include "gui/controls/DdItem.h"
#include "gui/controls/LaneDdItem.h"
#include "gui/modulation/macro/Mod_MacroPanel.h"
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

/** A rack holding one unit of every row. */
class SourcePanelIdentityTest : public ModRackFixture
{
protected:
    void SetUp() override
    {
        juce::StringArray tokens;
        for (const auto& row : identityRows)
            tokens.add (juce::String (row.unitIndex + 1) + "0");
        load ("MOD:" + tokens.joinIntoString (" "));
    }
};
} // namespace

TEST_F (SourcePanelIdentityTest, EachUnitShowsItsTitleHandlesWidthAndColour)
{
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

TEST_F (SourcePanelIdentityTest, TheLaneSlotFollowsTheUnitPowerAndAMacroUnitsStaysReady)
{
    for (const auto& row : identityRows)
    {
        auto* unit = content.findUnit (row.unitIndex);
        ASSERT_NE (unit, nullptr) << row.title;
        unit->deferredUpdatePowerState();
        EXPECT_TRUE (unit->ctrlSeqTarget.isEnabled()) << row.title;

        if (auto* macro = dynamic_cast<Mod_MacroPanel*> (unit))
        {
            // No unit power: the outputs switch themselves, and a stray power key in a state changes nothing.
            for (auto& control : macro->macroControls)
                control.powerButton.setToggleState (false, juce::sendNotificationSync);
            unit->unitTree.setProperty (unit->keyPrefix + "a0", false, nullptr);
            unit->deferredUpdatePowerState();
            EXPECT_TRUE (unit->ctrlSeqTarget.isEnabled()) << row.title;
            EXPECT_TRUE (unit->ctrlSeqTarget.isVisible()) << row.title;
            continue;
        }

        // A Power click: the toggle flips, then the click handler runs.
        for (const bool on : { false, true })
        {
            unit->powerButton.setToggleState (on, juce::sendNotificationSync);
            unit->powerButton.onClick();
            EXPECT_EQ (unit->ctrlSeqTarget.isEnabled(), on) << row.title;
        }
    }
}
