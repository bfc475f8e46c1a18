/*
 * Runs the flanger and its barber-pole twin through one set of parameterised tests, then checks
 * the layout in a fixture of its own. Each row of the twins table holds what a panel should show
 * and store, and attach() makes the panel for the current row through the rack's factory. The
 * tests then compare three views of the same data: the unit's child in the rack tree, the values
 * and texts of the controls, and the log of writes during a reset. The layout tests construct the
 * panels directly and give them fixed sizes.
 */
#include "gui/effects/units/modulation/FX_BBPFlangerPnl.h"
#include "gui/effects/units/modulation/FX_FlangerPnl.h"
#include "tests/support/FxPanelRig.h"
#include "tests/support/MessagePump.h"
#include "tests/support/PropertyWriteLog.h"

#include <algorithm>

/** The flanger and its barber-pole twin: one table row per panel, the same checks for both.
    What only the barber-pole panel does is in its own test file. */

namespace
{
// One row of the table. Keys are written without the prefix, and the per-knob arrays follow the
// panel's own knob order, which differs between the twins.
struct Twin
{
    int type;
    const char* title;
    const char* prefix;
    const char* extension;
    // The float constant widened to double, so that it compares exactly with the stored property.
    double titleFontSize;
    /** resetToDefaults' keys in order with their values, which attaching writes as well. */
    std::vector<std::pair<const char*, double>> valueKeys;
    /** Captions and the texts the knobs show at their defaults, in layout order. */
    std::array<const char*, FX_FlangerPnl::numKnobs> captions, defaultTexts;
    const char* hpText;
    /** The one knob drawn from the centre, or numKnobs. */
    size_t bipolarKnob;
    // The selector's position at the defaults. It must agree with the "i0" entry of valueKeys, as
    // the tests check both.
    int selectedIndex;
    std::array<const char*, 2> selectorCaptions;
};

// Builds the 36 keys of a unit in the order of the reset: six single keys, then five for each
// knob. The values in knobs go to the stems "c" to "h" in turn, so there may be at most six of
// them.
std::vector<std::pair<const char*, double>> keysOf (double selector, double hp, std::initializer_list<double> knobs)
{
    std::vector<std::pair<const char*, double>> keys { { "0", 0.0 }, { "a0", 1.0 }, { "z0", 0.0 },
                                                       { "i0", selector }, { "j0", hp }, { "k0", 0.0 } };
    // The result keeps bare pointers to these names, which stay valid because string literals last
    // for the whole run.
    static const char* const knobKeys[][5] { { "c0", "c1", "c2", "c3", "c4" }, { "d0", "d1", "d2", "d3", "d4" },
                                             { "e0", "e1", "e2", "e3", "e4" }, { "f0", "f1", "f2", "f3", "f4" },
                                             { "g0", "g1", "g2", "g3", "g4" }, { "h0", "h1", "h2", "h3", "h4" } };
    size_t stem = 0;
    for (const double value : knobs)
    {
        // The knob's value comes first, then its four slots at 0: for the first knob of the
        // flanger c0 = 0.3, then c1 to c4 = 0.
        keys.emplace_back (knobKeys[stem][0], value);
        for (size_t slot = 1; slot <= 4; ++slot)
            keys.emplace_back (knobKeys[stem][slot], 0.0);
        ++stem;
    }
    return keys;
}

// The same key can mean different knobs: "e0" is the third value in both rows, which is Depth for
// the flanger (90 %) but FB for the barber-pole panel (70).
const Twin twins[] {
    { 10, "FLANGER", "F_C3_", ".fxflng", static_cast<double> (0.85f),
      // Single-precision defaults, widened: 0.3 is stored as 0.30000001192092896.
      keysOf (1.0, 0.20000000298023224, { 0.30000001192092896, 0.5, 0.8999999761581421, 0.699999988079071, 0.0, 1.0 }),
      { "Rate", "Delay", "Depth", "FB", "Stereo", "Mix" },
      { "0.2  Hz", "1.6 ms", "90 %", "70", "0 %", "100 %" }, "43.8 Hz", FX_FlangerPnl::numKnobs, 1, { "Sin", "Tri" } },
    { 11, "BBPFLANGER", "F_C4_", ".fxbbpflng", static_cast<double> (0.65f),
      keysOf (0.0, 0.0, { 0.20000000298023224, 0.5, 0.699999988079071, 0.0, 0.5, 0.5 }),
      { "Rate", "Depth", "FB", "Stereo", "Gain", "Mix" },
      { "0.48 Hz", "50 %", "70", "0 %", "0 dB", "50 %" }, "20 Hz", FX_BBPFlangerPnl::gainKnob, 0, { "Down", "Up" } },
};

// Asks the slider to convert its value, so the expected texts include the slider's own rounding
// and unit.
juce::String shownText (juce::Slider& slider)
{
    return slider.getTextFromValue (slider.getValue());
}

// Combines the rack's tree, binder and undo manager with one row of the table for each run.
class FlangerPanelsTest : public FxRackFixture,
                          public testing::WithParamInterface<Twin>
{
protected:
    /** The panel of the row, made by the rack's factory and attached to the rig's tree. */
    FX_FlangerPnl& attach()
    {
        // The fixture keeps ownership, so the returned reference holds until the test ends or
        // attach() is called again.
        made = attachAlone (GetParam().type);
        auto* panel = dynamic_cast<FX_FlangerPnl*> (made.get());
        // Throws because an ASSERT macro can only be used in a function returning void. GoogleTest
        // reports the exception as a failure of the test.
        if (panel == nullptr)
            throw std::runtime_error ("the factory made no flanger panel");
        MessagePump::deliverPending();
        return *panel;
    }

    juce::var key (const juce::String& suffix) const
    {
        // Looks the unit up by name in the rack's tree instead of asking the panel, so a panel
        // working on a detached tree would be noticed. If the child or the key is absent, the
        // result is a void var.
        return fxTree.getChildWithName (GetParam().prefix)[juce::Identifier (GetParam().prefix + suffix)];
    }

    std::unique_ptr<FX_UnitPanelBase> made;
};
} // namespace

TEST_P (FlangerPanelsTest, FactoryBuildsThePanelWithItsTitlePrefixExtensionAndWidth)
{
    const auto& twin = GetParam();
    auto& panel = attach();

    // The barber-pole class derives from the flanger's, so the cast in attach() accepts both. This
    // line tells them apart.
    EXPECT_EQ (dynamic_cast<FX_BBPFlangerPnl*> (&panel) != nullptr, twin.type == 11);
    EXPECT_EQ (panel.titleLabel.getText(), twin.title);
    EXPECT_EQ (static_cast<double> (panel.titleLabel.getProperties()["fontsize"]), twin.titleFontSize);
    EXPECT_EQ (panel.keyPrefix, twin.prefix);
    EXPECT_EQ (panel.unitPresetExtension, twin.extension);
    EXPECT_EQ (panel.getWidthFactor(), 1.04f);

    for (size_t i = 0; i < FX_FlangerPnl::numKnobs; ++i)
    {
        EXPECT_EQ (panel.knobLabels[i].getText(), twin.captions[i]) << i;
        EXPECT_EQ (panel.knobs[i].slider.getName(), twin.captions[i]) << i;
    }
    EXPECT_EQ (panel.hpLabel.getText(), "HP");
    EXPECT_EQ (panel.invToggle.getButtonText(), "inv");
    // The panel's own outline for "inv": 10/17 of the caption colour, not the shared toggle's 2/3.
    EXPECT_EQ (panel.invToggle.getProperties()["outlinecolor"].toString(), "ff7a7a7a");
    EXPECT_EQ (panel.invToggle.getTooltip(), "Inverts the feedback signal");
}

TEST_P (FlangerPanelsTest, AttachWritesTheBindingDefaultsAndResetWritesTheSameInOrderWithoutUndo)
{
    const auto& twin = GetParam();
    auto& panel = attach();

    ASSERT_EQ (fxTree.getNumChildren(), 1);
    // Together with the loop below, an equal count proves that attaching wrote the listed keys and
    // no others.
    EXPECT_EQ (panel.unitTree.getNumProperties(), static_cast<int> (twin.valueKeys.size()));
    for (const auto& [suffix, value] : twin.valueKeys)
        EXPECT_EQ (static_cast<double> (key (suffix)), value) << suffix;

    for (size_t i = 0; i < FX_FlangerPnl::numKnobs; ++i)
    {
        EXPECT_EQ (shownText (panel.knobs[i].slider), twin.defaultTexts[i]) << i;
        // The flanger's bipolarKnob is numKnobs, an index that i never reaches, so none of its
        // knobs may carry the flag. In the barber-pole row exactly the Gain knob must.
        EXPECT_EQ (panel.knobs[i].slider.getProperties().contains ("biflag"), i == twin.bipolarKnob) << i;
    }
    EXPECT_EQ (shownText (panel.hpBox), twin.hpText);
    EXPECT_EQ (panel.waveButton.getCurrentIndex(), twin.selectedIndex);

    // Away from every default, so that each write of the reset shows.
    for (const auto& [suffix, value] : twin.valueKeys)
        panel.unitTree.setProperty (twin.prefix + juce::String (suffix), value == 0.0 ? 1.0 : 0.0, nullptr);
    // Whatever attaching may have left in the history is dropped, so canUndo() at the end speaks
    // for the reset alone.
    undoManager.clearUndoHistory();

    juce::StringArray written;
    {
        // Records only while the reset runs. Since a property set to its present value notifies
        // nobody, the loop above had to change every key first.
        PropertyWriteLog log (panel.unitTree);
        panel.resetToDefaults();
        written = log.keys;
    }

    juce::StringArray expected;
    for (const auto& [suffix, value] : twin.valueKeys)
    {
        expected.add (twin.prefix + juce::String (suffix));
        // The reset must store doubles, even for switches such as "a0" and "k0".
        EXPECT_TRUE (key (suffix).isDouble()) << suffix;
        EXPECT_EQ (static_cast<double> (key (suffix)), value) << suffix;
    }
    // Fails on a missing or repeated key as well as on a wrong order.
    EXPECT_EQ (written, expected);
    EXPECT_FALSE (undoManager.canUndo());
}

TEST_P (FlangerPanelsTest, AnExistingUnitKeepsItsValuesAndGetsOnlyItsMissingKeys)
{
    const auto& twin = GetParam();
    const juce::String prefix (twin.prefix);
    juce::ValueTree stored (prefix);
    // The position that is not the default, 0 for the flanger and 1 for its twin, so a selector
    // that ignored the stored value would be caught.
    const int otherIndex = 1 - twin.selectedIndex;
    // Values away from the defaults, so that an overwritten one shows. "i0" is an int and "k0" a
    // bool here, although the reset writes doubles: a unit may hold either.
    stored.setProperty (prefix + "c0", 0.75, nullptr)
        .setProperty (prefix + "c1", 3.0, nullptr)
        .setProperty (prefix + "c2", -0.5, nullptr)
        .setProperty (prefix + "i0", otherIndex, nullptr)
        .setProperty (prefix + "j0", 0.5, nullptr)
        .setProperty (prefix + "k0", true, nullptr);
    // Has to be in the rack before the panel attaches, since the panel looks for a child named
    // after its prefix.
    fxTree.appendChild (stored, nullptr);

    auto& panel = attach();

    ASSERT_EQ (fxTree.getNumChildren(), 1);
    // Equality of trees means the same node, so the panel works on this very unit and not on a
    // copy.
    EXPECT_EQ (panel.unitTree, stored);
    EXPECT_EQ (static_cast<double> (key ("c0")), 0.75);
    EXPECT_EQ (static_cast<double> (key ("c1")), 3.0);
    EXPECT_EQ (static_cast<double> (key ("c2")), -0.5);
    EXPECT_EQ (static_cast<double> (key ("j0")), 0.5);
    EXPECT_EQ (panel.knobs[FX_FlangerPnl::rateKnob].slider.getValue(), 0.75);
    // One text serves both rows: "j0" = 0.5 reads 141.6 Hz on either panel.
    EXPECT_EQ (shownText (panel.hpBox), "141.6 Hz");
    EXPECT_TRUE (panel.invToggle.getToggleState());
    EXPECT_EQ (panel.waveButton.getCurrentIndex(), otherIndex);
    EXPECT_TRUE (panel.waveButton.getButton (otherIndex).getToggleState());

    // Every key of the table is there, the missing ones with their defaults.
    EXPECT_EQ (panel.unitTree.getNumProperties(), static_cast<int> (twin.valueKeys.size()));
    // Found by name, because the default of "h0" differs between the rows: 1.0 and 0.5. Both rows
    // contain the key, so the search cannot come back empty.
    const auto mix = std::find_if (twin.valueKeys.begin(), twin.valueKeys.end(),
                                   [] (const auto& entry) { return juce::String (entry.first) == "h0"; });
    EXPECT_EQ (static_cast<double> (key ("h0")), mix->second);
}

TEST_P (FlangerPanelsTest, TheSelectorShowsTheUnitsChoiceAndFollowsAChangeMadeElsewhere)
{
    const auto& twin = GetParam();
    auto& panel = attach();
    auto& selector = panel.waveButton;

    for (int i = 0; i < 2; ++i)
        EXPECT_EQ (selector.getButton (i).getButtonText(), twin.selectorCaptions[static_cast<size_t> (i)]) << i;
    EXPECT_TRUE (selector.getButton (twin.selectedIndex).getToggleState());

    // Undo, a preset or a state load: the buttons follow after the selector's delay.
    const int other = 1 - twin.selectedIndex;
    panel.unitTree.setProperty (twin.prefix + juce::String ("i0"), other, nullptr);
    MessagePump::deliverPending();
    // Lets the messages run until the selector has caught up, giving up at the limit of 2000. The
    // button states below mean nothing before that, hence the ASSERT.
    ASSERT_TRUE (MessagePump::runUntil ([&] { return selector.getCurrentIndex() == other; }, 2000));
    EXPECT_TRUE (selector.getButton (other).getToggleState());
    EXPECT_FALSE (selector.getButton (twin.selectedIndex).getToggleState());
}

// The title becomes part of the test's name. GoogleTest accepts only letters, digits and
// underscores there and needs each name to be unique, so a title with a space would not do.
INSTANTIATE_TEST_SUITE_P (Twins, FlangerPanelsTest, testing::ValuesIn (twins),
                          [] (const testing::TestParamInfo<Twin>& row) { return std::string (row.param.title); });

namespace
{
/** A flanger panel laid out so that its content area is 300 x 250 pixels. */
class FlangerLayoutTest : public FxRackFixture
{
protected:
    template <typename Panel>
    void layOut (Panel& panel)
    {
        panel.attachToState (fxTree, &binder);
        // Sized twice: the first call places the content area, and its left edge then gives the
        // panel width that leaves exactly 300 pixels. The height stays at 250 throughout.
        panel.setSize (400, 250);
        panel.setSize (panel.bodyArea.getX() + 300, 250);
        ASSERT_EQ (panel.bodyArea.getWidth(), 300);
        ASSERT_EQ (panel.bodyArea.getHeight(), 250);
    }

    /** A rectangle of the worked example, given inside the content area. */
    static juce::Rectangle<int> at (const FX_UnitPanelBase& panel, int x, int y, int w, int h)
    {
        // Shifts the rectangle by the corner of the content area, so the numbers in the test do
        // not depend on the width of what lies to its left.
        return juce::Rectangle<int> (x, y, w, h) + panel.bodyArea.getPosition();
    }
};
} // namespace

TEST_F (FlangerLayoutTest, BandSelectorBoxAndKnobGridMatchTheWorkedExample)
{
    FX_FlangerPnl panel (10, &fxData);
    layOut (panel);

    // 7 pixels in from each side: 300 - 14 = 286.
    EXPECT_EQ (panel.bandShape.getDrawableBounds().toNearestInt(), at (panel, 7, 7, 286, 49));
    EXPECT_EQ (panel.waveButton.getBounds(), at (panel, 14, 14, 70, 35));
    // The caption ends at 189 and the box starts one pixel later; the box ends at 286, 7 pixels
    // inside the band's right end at 293.
    EXPECT_EQ (panel.hpLabel.getBounds(), at (panel, 138, 20, 51, 23));
    EXPECT_EQ (panel.hpBox.getBounds(), at (panel, 190, 20, 96, 23));

    // Three columns 96 pixels apart, each 85 wide with a gap of 11, so the last one ends at 288.
    const int columns[] { 11, 107, 203 };
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ (panel.knobLabels[i].getBounds(), at (panel, columns[i], 66, 85, 22)) << i;
        EXPECT_EQ (panel.knobs[i].getBounds(), at (panel, columns[i], 90, 85, 63)) << i;
        // Index i + 3 is the knob below in the same column; the lower row ends at 243, 7 pixels
        // above the bottom.
        EXPECT_EQ (panel.knobs[i + 3].getBounds(), at (panel, columns[i], 180, 85, 63)) << i;
    }

    // "inv" shares the FB caption's cell in the lower row.
    EXPECT_EQ (panel.knobLabels[FX_FlangerPnl::feedbackKnob].getBounds(), at (panel, 11, 156, 57, 24));
    // The toggle starts where the caption ends, 11 + 57 = 68, and stops at 93, three pixels before
    // the end of the column.
    EXPECT_EQ (panel.invToggle.getBounds(), at (panel, 68, 156, 25, 24));
    EXPECT_EQ (panel.knobLabels[FX_FlangerPnl::stereoKnob].getBounds(), at (panel, 107, 156, 85, 24));
    EXPECT_EQ (panel.knobLabels[FX_FlangerPnl::mixKnob].getBounds(), at (panel, 203, 156, 85, 24));
}

TEST_F (FlangerLayoutTest, EveryControlStaysInsideThePanelAtAnySize)
{
    FX_FlangerPnl flanger (10, &fxData);
    FX_BBPFlangerPnl barberPole (11, &fxData);

    // The list type is spelled out because the two pointers have different types, from which the
    // loop could not deduce a common one.
    for (auto* panel : std::initializer_list<FX_FlangerPnl*> { &flanger, &barberPole })
    {
        // Both panels attach to the same rack tree. Their prefixes differ, so each gets its own
        // child and nothing has to be removed in between.
        panel->attachToState (fxTree, &binder);

        for (auto [w, h] : { std::pair { 320, 250 }, { 900, 40 }, { 40, 400 }, { 60, 30 }, { 20, 12 }, { 3, 2 } })
        {
            panel->setSize (w, h);
            for (auto* child : panel->getChildren())
            {
                // Drawings size themselves to their paths.
                if (dynamic_cast<juce::Drawable*> (child) != nullptr)
                    continue;
                // Needed beside the next check: JUCE also calls a rectangle with a negative side
                // empty, and the next check lets empty ones pass.
                EXPECT_TRUE (child->getWidth() >= 0 && child->getHeight() >= 0);
                EXPECT_TRUE (child->getBounds().isEmpty() || panel->getLocalBounds().contains (child->getBounds()))
                    << panel->unitId << " " << w << " x " << h << " " << typeid (*child).name() << " "
                    << child->getBounds().toString();
            }
        }
    }
}
