/*
 * Builds the phaser, vibrato and pulse modulation panels (unit types 12, 9 and 24) and compares
 * their stored keys, value texts and pixel positions with fixed expectations. The first tests walk
 * one table, attaching a panel per row to the shared rack tree and reading its keys back under the
 * row's prefix. Later tests keep to single panels and pump the message loop before they read what
 * a click changed. The layout tests construct panels directly, size them to a known content area
 * and compare bounds relative to it. The rack tree, undo manager and binder come from the fixture
 * base, so a loop that attaches several panels empties the tree between passes.
 */
#include "gui/effects/units/modulation/FX_PhaserPnl.h"
#include "gui/effects/units/distortion/FX_PulseModPnl.h"
#include "gui/effects/units/modulation/FX_VibratoPnl.h"
#include "tests/support/FxPanelRig.h"
#include "tests/support/MessagePump.h"
#include "tests/support/ModeSelectorProbe.h"
#include "tests/support/PropertyWriteLog.h"

#include <vector>

/** The phaser, vibrato and pulse modulation panels: one table row per panel for what they
    share, then what is particular to each. */

namespace
{
using Keys = std::vector<std::pair<juce::String, double>>;

/** The lane, power and minimise keys, then the panel's own in reset order; each knob stem is
    followed by its four slot keys at 0. */
Keys resetKeys (Keys own, std::initializer_list<std::pair<const char*, double>> knobs)
{
    // The order here is part of the expectation, because the Initialize test compares the written
    // keys as a sequence. The phaser row comes to 3 common keys, 3 of its own and 6 x 5 knob keys,
    // 36 in all.
    Keys keys { { "0", 0.0 }, { "a0", 1.0 }, { "z0", 0.0 } };
    keys.insert (keys.end(), own.begin(), own.end());
    for (auto [stem, value] : knobs)
    {
        // Stem "c" with 0.5 gives c0 = 0.5 and then c1 to c4 = 0.0, so a knob's value comes
        // straight before its slots.
        keys.emplace_back (juce::String (stem) + "0", value);
        for (int i = 1; i <= 4; ++i)
            keys.emplace_back (juce::String (stem) + juce::String (i), 0.0);
    }
    return keys;
}

// One row of expectations. The tests compare its numbers exactly, without a tolerance, so they
// must be written just as the panel stores them.
struct PanelCase
{
    // The number given to attachAlone to choose the panel.
    int type;
    const char* title;
    // Serves twice: as the type name of the unit's child tree and as the start of each property
    // name in it, so c0 of the phaser is stored as F_C5_c0.
    const char* prefix;
    const char* extension;
    // A float widened to double. Writing plain 0.85 would miss the exact comparison, since the two
    // differ in their last digits.
    double titleFontSize;
    float widthFactor;
    /** What resetToDefaults writes, in order; attaching creates the same values. */
    Keys resetKeys;
    /** Keys the reset leaves alone, with the value attaching creates. */
    Keys keptKeys;
};

// Adding a panel to the shared tests means adding a row here. The property counts that follow from
// the rows are 36 for the phaser, 25 for the vibrato and 31 for the pulse modulation, whose 30
// reset keys are joined by the kept i0.
std::vector<PanelCase> panelCases()
{
    // Single-precision defaults, widened: 0.41 is stored as 0.4099999964237213.
    return {
        { 12, "PHASER", "F_C5_", ".fxphsr", static_cast<double> (0.85f), 1.04f,
          resetKeys ({ { "i0", 0.0 }, { "j0", 0.0 }, { "k0", 0.0 } },
                     { { "c", 0.4099999964237213 }, { "d", 0.48100000619888306 }, { "e", 0.800000011920929 },
                       { "f", 0.15000000596046448 }, { "g", 0.0 }, { "h", 1.0 } }),
          {} },
        { 9, "VIBRATO", "F_C2_", ".fxvib", static_cast<double> (0.78f), 0.77f,
          resetKeys ({ { "j0", 0.0 }, { "k0", 1.0 } },
                     { { "c", 0.5 }, { "d", 0.3499999940395355 }, { "e", 0.0 }, { "f", 0.5 } }),
          {} },
        { 24, "PULSEMOD", "F_E4_", ".fxplsm", static_cast<double> (0.75f), 1.04f,
          resetKeys ({ { "j0", 0.10329999774694443 }, { "k0", 0.9673100113868713 } },
                     { { "c", 0.5 }, { "d", 0.5 }, { "e", 0.800000011920929 }, { "f", 0.5 }, { "g", 1.0 } }),
          { { "i0", 0.0 } } },
    };
}

// Goes through the slider's own conversion of its current value, so any snapping by the slider
// shows in the text.
juce::String shownText (juce::Slider& slider)
{
    return slider.getTextFromValue (slider.getValue());
}

// Holds one panel at a time in made; attaching another replaces it.
class ModulationPanelsTest : public FxRackFixture
{
protected:
    // Makes the panel, checks its class and lets queued messages run, so the caller sees a settled
    // state. A wrong class throws because a function returning a reference cannot use the ASSERT
    // macros, which return nothing. The reference is good only until made is next assigned.
    template <typename Panel>
    Panel& attach (int type)
    {
        // The new panel is complete before the assignment destroys the previous one, so for a
        // moment both exist.
        made = attachAlone (type);
        auto* panel = dynamic_cast<Panel*> (made.get());
        if (panel == nullptr)
            throw std::runtime_error ("the factory made no panel of the expected class");
        MessagePump::deliverPending();
        return *panel;
    }

    // Looks the unit up in the rack tree by its prefix, which also shows that the panel's state
    // hangs there. A missing unit or key gives a void var that converts to 0.0, so a value check
    // against 0 says nothing about existence; the property counts cover that.
    juce::var key (const juce::String& key) const
    {
        const auto prefix = made->keyPrefix;
        return fxTree.getChildWithName (prefix)[juce::Identifier (prefix + key)];
    }

    // Declared in the derived fixture, so the panel is destroyed before the rack tree and undo
    // manager that the base holds.
    std::unique_ptr<FX_UnitPanelBase> made;
};
} // namespace

// Values and count are checked together: the loop proves that the listed keys have the right
// values, the count that none is missing or extra.
TEST_F (ModulationPanelsTest, FactoryBuildsEachPanelWithItsIdentityAndExactlyTheBindingDefaults)
{
    for (const auto& c : panelCases())
    {
        // Drops the unit of the pass before, so that the child count below belongs to this panel
        // alone.
        fxTree.removeAllChildren (nullptr);
        made = attachAlone (c.type);
        ASSERT_NE (made, nullptr) << c.type;
        // Comparing two bools checks both directions: type 12 must be this class, and types 9 and
        // 24 must not be.
        EXPECT_EQ (c.type == 12, dynamic_cast<FX_PhaserPnl*> (made.get()) != nullptr);
        EXPECT_EQ (c.type == 9, dynamic_cast<FX_VibratoPnl*> (made.get()) != nullptr);
        EXPECT_EQ (c.type == 24, dynamic_cast<FX_PulseModPnl*> (made.get()) != nullptr);

        EXPECT_EQ (made->titleLabel.getText(), c.title);
        EXPECT_EQ (static_cast<double> (made->titleLabel.getProperties()["fontsize"]), c.titleFontSize) << c.type;
        EXPECT_EQ (made->keyPrefix, c.prefix);
        EXPECT_EQ (made->unitPresetExtension, c.extension);
        EXPECT_EQ (made->getWidthFactor(), c.widthFactor);

        ASSERT_EQ (fxTree.getNumChildren(), 1);
        // For the pulse modulation this is 30 + 1 = 31. Without the count an absent key expected
        // to be 0 would pass, since a void var also converts to 0.
        EXPECT_EQ (made->unitTree.getNumProperties(), static_cast<int> (c.resetKeys.size() + c.keptKeys.size()))
            << c.type;
        // Pointers in the list avoid copying the two key vectors.
        for (const auto* keys : { &c.resetKeys, &c.keptKeys })
            for (const auto& [suffix, value] : *keys)
                EXPECT_EQ (static_cast<double> (key (suffix)), value) << c.type << " " << suffix;
        // Power and minimise are bound as toggles.
        EXPECT_TRUE (key ("a0").isBool()) << c.type;
    }
}

// Every reset key is first moved off its default, since a ValueTree does not report a write that
// leaves a property unchanged. A default of 0 becomes 1 and any other becomes 0: the vibrato's c0
// goes from 0.5 to 0 and must come back.
TEST_F (ModulationPanelsTest, InitializeWritesTheResetKeysInOrderWithoutUndoAndKeepsTheRectifier)
{
    for (const auto& c : panelCases())
    {
        fxTree.removeAllChildren (nullptr);
        made = attachAlone (c.type);
        ASSERT_NE (made, nullptr) << c.type;

        // Away from every default, so that each write shows; the kept keys to a choice of their own.
        for (const auto& [suffix, value] : c.resetKeys)
            made->unitTree.setProperty (c.prefix + suffix, value == 0.0 ? 1.0 : 0.0, nullptr);
        // 2.0 differs from the 0.0 that attaching creates, so a reset that touched the key would
        // be noticed.
        for (const auto& [suffix, value] : c.keptKeys)
            made->unitTree.setProperty (c.prefix + suffix, 2.0, nullptr);
        // Empties the history, so that canUndo at the end can only speak of the Initialize
        // command.
        undoManager.clearUndoHistory();

        juce::StringArray written;
        {
            // The log lives just for this block and its keys are copied out before it goes, so it
            // covers the command and nothing after it.
            PropertyWriteLog log (made->unitTree);
            // Hands the menu's result straight to the panel, so no popup has to be opened.
            made->handleUnitMenuResult (KwRackUnitPanelBase::initialiseMenuId); // "Initialize"
            written = log.keys;
        }

        juce::StringArray expected;
        for (const auto& [suffix, value] : c.resetKeys)
        {
            expected.add (c.prefix + suffix);
            // The reset leaves doubles throughout, a0 included, although attaching creates that
            // key as a bool.
            EXPECT_TRUE (key (suffix).isDouble()) << c.type << " " << suffix;
            EXPECT_EQ (static_cast<double> (key (suffix)), value) << c.type << " " << suffix;
        }
        // Compares order and length as well as names, so a key written twice or left out fails
        // here even if the final values are right.
        EXPECT_EQ (written, expected) << c.type;
        for (const auto& [suffix, value] : c.keptKeys)
            EXPECT_EQ (static_cast<double> (key (suffix)), 2.0) << c.type << " " << suffix;
        EXPECT_FALSE (undoManager.canUndo()) << c.type;
    }
}

// Starts from a unit that already holds three keys, as a loaded state would, and checks that
// attaching fills in the rest around them.
TEST_F (ModulationPanelsTest, AnExistingUnitKeepsItsValuesAndGetsOnlyItsMissingKeys)
{
    for (const auto& c : panelCases())
    {
        fxTree.removeAllChildren (nullptr);
        const juce::String prefix (c.prefix);
        juce::ValueTree stored (prefix);
        // One key of each kind: a knob value, a slot key and a key of the panel's own, each
        // different from the default that would otherwise be created.
        stored.setProperty (prefix + "c0", 0.75, nullptr)
            .setProperty (prefix + "c3", 5.0, nullptr)
            .setProperty (prefix + "j0", 1.0, nullptr);
        fxTree.appendChild (stored, nullptr);

        made = attachAlone (c.type);
        ASSERT_EQ (fxTree.getNumChildren(), 1);
        // ValueTree equality compares the shared node and not the contents, so this proves that
        // the panel adopted the stored unit instead of making a copy.
        EXPECT_EQ (made->unitTree, stored) << c.type;
        EXPECT_EQ (static_cast<double> (key ("c0")), 0.75);
        EXPECT_EQ (static_cast<double> (key ("c3")), 5.0);
        // The phaser's stage index reads 1 as it is; the HP boxes take 1 as their top.
        EXPECT_EQ (static_cast<double> (key ("j0")), 1.0);
        // The three stored keys count towards the total; for the vibrato 22 more must have been
        // added to reach 25.
        EXPECT_EQ (made->unitTree.getNumProperties(), static_cast<int> (c.resetKeys.size() + c.keptKeys.size()));
    }
}

TEST_F (ModulationPanelsTest, PhaserTextsStageStepsAndInvOutline)
{
    auto& panel = attach<FX_PhaserPnl> (12);

    struct Case
    {
        juce::Slider* slider;
        double value;
        const char* text;
    };
    auto& rate = panel.knobs[FX_PhaserPnl::rateKnob].slider;
    auto& center = panel.knobs[FX_PhaserPnl::centerKnob].slider;
    // Asks each slider to convert a given value without moving it. Stage index n reads as 4 + 2n,
    // so 2 gives 8 and 4 gives 12. The rate texts are all seven characters long, the number being
    // padded to five before "Hz", which is why "1.3  Hz" has two spaces.
    const Case cases[] {
        { &panel.stageBox, 0.0, "4" },   { &panel.stageBox, 2.0, "8" },       { &panel.stageBox, 4.0, "12" },
        { &rate, 0.0, "0.05 Hz" },       { &rate, 0.41, "1.3  Hz" },          { &rate, 0.8, "12.72Hz" },
        { &center, 0.0, "100 Hz" },      { &center, 0.481, "1 kHz" },         { &center, 0.7, "2.85 kHz" },
        { &panel.knobs[FX_PhaserPnl::depthKnob].slider, 0.8, "80 %" },
        { &panel.knobs[FX_PhaserPnl::feedbackKnob].slider, 0.15, "15" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.slider->getTextFromValue (c.value), c.text) << c.slider->getName() << " " << c.value;

    // The stage index moves in whole steps only, and the box shows its stored count.
    EXPECT_EQ (shownText (panel.stageBox), "4");
    // 2.4 snaps to 2, and 2 is what reaches j0. The box then reads 4 + 2 x 2 = 8.
    panel.stageBox.setValue (2.4);
    EXPECT_EQ (static_cast<double> (key ("j0")), 2.0);
    EXPECT_EQ (shownText (panel.stageBox), "8");

    EXPECT_EQ (panel.stageLabel.getText(), "Stage");
    EXPECT_EQ (panel.stageBox.getTooltip(), "Sets the amout of phaser stages");
    EXPECT_DOUBLE_EQ (static_cast<double> (panel.stageBox.getProperties()["fontsize"]), static_cast<double> (0.85f));
    EXPECT_DOUBLE_EQ (static_cast<double> (panel.stageLabel.getProperties()["fontsize"]), static_cast<double> (0.85f));
    EXPECT_EQ (panel.knobs[FX_PhaserPnl::centerKnob].slider.getTooltip(), "Sets the center frequency");
    // 10/17 of the caption colour, not the shared toggle's 2/3.
    EXPECT_EQ (panel.invToggle.getProperties()["outlinecolor"].toString(), "ff7a7a7a");
    EXPECT_EQ (panel.waveButton.getButton (0).getButtonText(), "Sin");
    // None of these knobs has the marker property that the gain knobs of the other two panels
    // carry.
    for (auto& knob : panel.knobs)
        EXPECT_FALSE (knob.slider.getProperties().contains ("biflag")) << knob.slider.getName();
}

TEST_F (ModulationPanelsTest, VibratoAndPulseModulationTexts)
{
    auto& vibrato = attach<FX_VibratoPnl> (9);

    struct Case
    {
        juce::Slider* slider;
        double value;
        const char* text;
    };
    auto& rate = vibrato.knobs[FX_VibratoPnl::rateKnob]->slider;
    auto& gain = vibrato.knobs[FX_VibratoPnl::gainKnob]->slider;
    // The gain runs from -12 to +12 dB with 0 at the middle. 0.4999 lies at 24 x 0.4999 - 12 =
    // -0.0024 dB and must read -0.1, while 0.5001 at +0.0024 must read +0, so tenths go downwards
    // on both sides. Only exactly 0.5 loses its sign.
    const Case vibratoCases[] {
        { &rate, 0.0, "0.1  Hz" },  { &rate, 0.5, "1.2  Hz" },     { &rate, 0.8, "4.32 Hz" },
        { &gain, 0.0, "-12 dB" },   { &gain, 0.4999, "-0.1 dB" },  { &gain, 0.5, "0 dB" },
        { &gain, 0.5001, "+0 dB" }, { &gain, 1.0, "+12 dB" },      { &vibrato.hpBox, 0.0, "20 Hz" },
        { &vibrato.lpBox, 0.0, "500 Hz" }, { &vibrato.lpBox, 1.0, "20 kHz" },
        { &vibrato.knobs[FX_VibratoPnl::depthKnob]->slider, 0.35, "35 %" },
    };
    for (const auto& c : vibratoCases)
        EXPECT_EQ (c.slider->getTextFromValue (c.value), c.text) << c.slider->getName() << " " << c.value;

    // The marker must sit on the gain knob and be absent from the others; comparing it with the
    // index test checks both in one line.
    for (int i = 0; i < vibrato.knobs.size(); ++i)
        EXPECT_EQ (vibrato.knobs[i]->slider.getProperties().contains ("biflag"), i == FX_VibratoPnl::gainKnob) << i;
    EXPECT_DOUBLE_EQ (static_cast<double> (vibrato.hpLabel.getProperties()["fontsize"]), static_cast<double> (0.7f));

    // This replaces made and destroys the vibrato panel, so vibrato, rate and gain must not be
    // used from here on.
    auto& pulse = attach<FX_PulseModPnl> (24);
    auto& pulseGain = pulse.knobs[FX_PulseModPnl::gainKnob]->slider;
    // The last two cases are the defaults of the table above: the long fractions stored for j0 and
    // k0 are the positions that read 30 Hz and 18 kHz.
    const Case pulseCases[] {
        { &pulseGain, 0.0, "-12 dB" },  { &pulseGain, 0.5, "0 dB" },  { &pulseGain, 0.5001, "+0 dB" },
        { &pulseGain, 0.75, "+6 dB" },  { &pulseGain, 1.0, "+12 dB" },
        { &pulse.knobs[FX_PulseModPnl::pulseWidthKnob]->slider, 0.5, "50" },
        { &pulse.knobs[FX_PulseModPnl::ampKnob]->slider, 0.8, "80" },
        { &pulse.knobs[FX_PulseModPnl::mixKnob]->slider, 1.0, "100 %" },
        { &pulse.hpBox, 0.10329999774694443, "30 Hz" }, { &pulse.lpBox, 0.9673100113868713, "18 kHz" },
    };
    for (const auto& c : pulseCases)
        EXPECT_EQ (c.slider->getTextFromValue (c.value), c.text) << c.slider->getName() << " " << c.value;

    for (int i = 0; i < pulse.knobs.size(); ++i)
        EXPECT_EQ (pulse.knobs[i]->slider.getProperties().contains ("biflag"), i == FX_PulseModPnl::gainKnob) << i;
}

// Follows i0 both ways: from a click on a button into the tree, and from a change in the tree back
// to the buttons.
TEST_F (ModulationPanelsTest, RectifierClickWritesOnceAndAChangeElsewhereIsFollowedLater)
{
    auto& panel = attach<FX_PulseModPnl> (24);
    auto& selector = panel.rectButton;

    const char* const captions[] { "----", "Half Rect", "Full Rect" };
    for (int i = 0; i < 3; ++i)
    {
        auto& button = selector.getButton (i);
        EXPECT_EQ (button.getButtonText(), captions[i]);
        EXPECT_EQ (button.getTooltip(), "Selects the type of the input signal rectifier");
        // Buttons under one parent with the same nonzero group id switch each other off, which
        // keeps a single choice lit.
        EXPECT_EQ (button.getRadioGroupId(), 1000);
        EXPECT_EQ (button.getProperties()["bgcolor"].toString(), "ff4e4e4e");
        EXPECT_EQ (button.getProperties()["outlinecolor"].toString(), "ff222222");
    }
    EXPECT_EQ (ModeSelectorProbe::shownIndex (selector), 0);

    // "Half Rect" writes 1 as one undoable step; a second click on it writes nothing.
    selector.getButton (1).triggerClick();
    // triggerClick only posts a message, so the click takes effect when the queue is run.
    MessagePump::deliverPending();
    EXPECT_EQ (static_cast<double> (key ("i0")), 1.0);
    EXPECT_TRUE (undoManager.canUndo());
    undoManager.beginNewTransaction();
    // Forgets the first click, so that canUndo below can only be true if the second click wrote
    // something.
    undoManager.clearUndoHistory();
    selector.getButton (1).triggerClick();
    MessagePump::deliverPending();
    EXPECT_FALSE (undoManager.canUndo());
    EXPECT_EQ (ModeSelectorProbe::shownIndex (selector), 1);

    // A change made elsewhere, then taken back by undo: the buttons follow 100 ms later.
    undoManager.beginNewTransaction();
    // The transaction begun just before keeps this change a step of its own, so the undo below
    // goes from 2 back to 1.
    panel.unitTree.setProperty (panel.keyPrefix + "i0", 2.0, &undoManager);
    ASSERT_TRUE (ModeSelectorProbe::follow (selector, 100));
    EXPECT_EQ (ModeSelectorProbe::shownIndex (selector), 2);
    undoManager.beginNewTransaction();
    undoManager.undo();
    ASSERT_TRUE (ModeSelectorProbe::follow (selector, 100));
    EXPECT_EQ (ModeSelectorProbe::shownIndex (selector), 1);
    undoManager.redo();
    // After the redo nothing drives the selector by hand; the test waits up to 2000 ms for the
    // buttons to reach index 2.
    ASSERT_TRUE (MessagePump::runUntil ([&] { return ModeSelectorProbe::shownIndex (selector) == 2; }, 2000));
}

// Covers the two ways a value can arrive: stored before the panel is attached, and changed while
// it is showing.
TEST_F (ModulationPanelsTest, AStoredRectifierOutsideItsThreeChoicesShowsTheNearest)
{
    // Multiplying by -3 sends each value past an end: 7 becomes -21 and shows 0, -1 becomes 3 and
    // shows 2, and 1 becomes -3 and shows 0. The shown index changes in each row, so a selector
    // that did not follow would fail.
    const struct
    {
        double stored;
        int shown;
        /** What a later -3 x stored shows. */
        int shownLater;
    } cases[] { { 7.0, 2, 0 }, { -1.0, 0, 2 }, { 1.0, 1, 0 } };

    for (const auto& c : cases)
    {
        // The old unit has to go first, or the lookup by prefix could find it instead of the new
        // one.
        fxTree.removeAllChildren (nullptr);
        juce::ValueTree stored ("F_E4_");
        stored.setProperty ("F_E4_i0", c.stored, nullptr);
        fxTree.appendChild (stored, nullptr);

        auto& panel = attach<FX_PulseModPnl> (24);
        // No follow step is needed here: the clamped choice must show as soon as the panel is
        // attached.
        EXPECT_EQ (ModeSelectorProbe::shownIndex (panel.rectButton), c.shown) << c.stored;

        // A preset bringing the value in later is clamped to the ends too.
        panel.unitTree.setProperty ("F_E4_i0", -c.stored * 3.0, nullptr);
        ASSERT_TRUE (ModeSelectorProbe::follow (panel.rectButton, 100));
        EXPECT_EQ (ModeSelectorProbe::shownIndex (panel.rectButton), c.shownLater) << c.stored;
    }
}

namespace
{
/** A panel laid out so that its content area is 300 x 250 pixels. */
class ModulationLayoutTest : public FxRackFixture
{
protected:
    // Sizes the panel twice. The first pass, at the final height, shows where the content area
    // starts; the second makes the panel wide enough for 300 pixels after that. This relies on the
    // left inset not changing with the width, which the two asserts confirm. A failed assert
    // leaves only this helper, and the test body goes on.
    void layOut (FX_UnitPanelBase& panel)
    {
        panel.attachToState (fxTree, &binder);
        panel.setSize (400, 250);
        panel.setSize (panel.bodyArea.getX() + 300, 250);
        ASSERT_EQ (panel.bodyArea.getWidth(), 300);
        ASSERT_EQ (panel.bodyArea.getHeight(), 250);
    }

    // Turns a rectangle measured from the corner of the content area into panel coordinates, so
    // the numbers in the tests do not depend on the width of the side strip.
    static juce::Rectangle<int> at (const FX_UnitPanelBase& panel, int x, int y, int w, int h)
    {
        return juce::Rectangle<int> (x, y, w, h) + panel.bodyArea.getPosition();
    }
};
} // namespace

TEST_F (ModulationLayoutTest, PhaserPutsTheStageGroupAtTheRightOfTheBand)
{
    FX_PhaserPnl panel (12, &fxData);
    layOut (panel);

    // The band keeps 7 pixels free on both sides: 7 + 286 + 7 = 300. Drawable bounds are floating
    // point, hence the rounding.
    EXPECT_EQ (panel.bandShape.getDrawableBounds().toNearestInt(), at (panel, 7, 7, 286, 49));
    EXPECT_EQ (panel.waveButton.getBounds(), at (panel, 14, 14, 70, 35));
    EXPECT_EQ (panel.stageLabel.getBounds(), at (panel, 127, 20, 95, 23));
    // Ends at 223 + 63 = 286, which is 7 inside the band's right edge at 293, just as the wave
    // button starts 7 inside its left edge.
    EXPECT_EQ (panel.stageBox.getBounds(), at (panel, 223, 20, 63, 23));
    EXPECT_EQ (panel.knobs[FX_PhaserPnl::centerKnob].getBounds(), at (panel, 107, 90, 85, 63));
    EXPECT_EQ (panel.knobLabels[FX_PhaserPnl::feedbackKnob].getBounds(), at (panel, 11, 156, 57, 24));
    // Shares the caption row with the feedback label, starting where that ends: 11 + 57 = 68.
    EXPECT_EQ (panel.invToggle.getBounds(), at (panel, 68, 156, 25, 24));
}

TEST_F (ModulationLayoutTest, VibratoHasTwoColumnsUnderItsFilterBand)
{
    FX_VibratoPnl panel (9, &fxData);
    layOut (panel);

    EXPECT_EQ (panel.bandShape.getDrawableBounds().toNearestInt(), at (panel, 7, 7, 286, 49));
    EXPECT_EQ (panel.hpLabel.getBounds(), at (panel, 11, 20, 42, 23));
    EXPECT_EQ (panel.hpBox.getBounds(), at (panel, 54, 20, 90, 23));
    // The LP pair repeats the HP pair 145 pixels further right: 11 + 145 = 156 for the label and
    // 54 + 145 = 199 for the box.
    EXPECT_EQ (panel.lpLabel.getBounds(), at (panel, 156, 20, 42, 23));
    EXPECT_EQ (panel.lpBox.getBounds(), at (panel, 199, 20, 90, 23));

    // The columns are a pixel wider together than the area, so they start one pixel left of it.
    const int columns[] { 6, 157 };
    for (int i = 0; i < 2; ++i)
    {
        // Knobs 0 and 1 form the upper row, 2 and 3 the lower. The upper caption ends at 88, two
        // pixels above its knob, while the lower one ends at 180, where its knob begins.
        EXPECT_EQ (panel.knobLabels[i]->getBounds(), at (panel, columns[i], 66, 137, 22)) << i;
        EXPECT_EQ (panel.knobs[i]->getBounds(), at (panel, columns[i], 90, 137, 63)) << i;
        EXPECT_EQ (panel.knobLabels[i + 2]->getBounds(), at (panel, columns[i], 156, 137, 24)) << i;
        EXPECT_EQ (panel.knobs[i + 2]->getBounds(), at (panel, columns[i], 180, 137, 63)) << i;
    }
}

TEST_F (ModulationLayoutTest, PulseModulationPutsTheRectifierColumnInTheFirstCell)
{
    FX_PulseModPnl panel (24, &fxData);
    layOut (panel);

    EXPECT_EQ (panel.bandShape.getDrawableBounds().toNearestInt(), at (panel, 7, 7, 286, 49));
    EXPECT_EQ (panel.hpLabel.getBounds(), at (panel, 14, 20, 37, 23));
    EXPECT_EQ (panel.hpBox.getBounds(), at (panel, 52, 20, 87, 23));
    EXPECT_EQ (panel.lpLabel.getBounds(), at (panel, 161, 20, 37, 23));
    EXPECT_EQ (panel.lpBox.getBounds(), at (panel, 199, 20, 87, 23));

    // Takes the column and width a knob would have, 11 to 96, so the knobs begin in the second
    // column at 107.
    EXPECT_EQ (panel.rectButton.getBounds(), at (panel, 11, 70, 85, 79));
    // These bounds are relative to the selector. Three buttons of 24 fill 72 of its 79 pixels,
    // with 3 left above and 4 below.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (panel.rectButton.getButton (i).getBounds(), juce::Rectangle<int> (1, 3 + 24 * i, 83, 24)) << i;

    EXPECT_EQ (panel.knobLabels[FX_PulseModPnl::pulseWidthKnob]->getBounds(), at (panel, 107, 66, 85, 22));
    EXPECT_EQ (panel.knobs[FX_PulseModPnl::trainKnob]->getBounds(), at (panel, 203, 90, 85, 63));
    EXPECT_EQ (panel.knobLabels[FX_PulseModPnl::ampKnob]->getBounds(), at (panel, 11, 156, 85, 24));
    EXPECT_EQ (panel.knobs[FX_PulseModPnl::mixKnob]->getBounds(), at (panel, 203, 180, 85, 63));
}

TEST_F (ModulationLayoutTest, EveryControlKeepsAnEmptyOrInsideRectangleAtAnySize)
{
    FX_PhaserPnl phaser (12, &fxData);
    FX_VibratoPnl vibrato (9, &fxData);
    FX_PulseModPnl pulse (24, &fxData);

    // The casts give the list a single element type, without which the loop could not deduce one
    // from three different classes.
    for (FX_UnitPanelBase* panel : { static_cast<FX_UnitPanelBase*> (&phaser), static_cast<FX_UnitPanelBase*> (&vibrato),
                                     static_cast<FX_UnitPanelBase*> (&pulse) })
    {
        panel->attachToState (fxTree, &binder);
        // One ordinary size, then very flat, very tall and tiny ones, where fixed gaps can exceed
        // the space there is and widths could turn negative.
        for (auto [w, h] : { std::pair { 320, 250 }, { 900, 40 }, { 40, 400 }, { 60, 30 }, { 20, 12 }, { 3, 2 } })
        {
            panel->setSize (w, h);
            // The vibrato's two columns and their gap take 101 % of the width, centred: with the
            // narrow margin of a low panel they may reach past its sides.
            const auto allowed = panel->getLocalBounds().expanded (panel == &vibrato ? w / 200 + 1 : 0, 0);
            // At a width of 900 the vibrato may reach 900 / 200 + 1 = 5 pixels past either side,
            // and at 60 only 1. The other two panels get no allowance, and none gets any
            // vertically.
            for (auto* child : panel->getChildren())
            {
                // Drawings size themselves to their paths.
                if (dynamic_cast<juce::Drawable*> (child) != nullptr)
                    continue;
                // A control squeezed down to no area passes wherever it lies; one with any area
                // must be inside.
                EXPECT_TRUE (child->getBounds().isEmpty() || allowed.contains (child->getBounds()))
                    << panel->unitId << " " << w << " x " << h << " " << typeid (*child).name() << " "
                    << child->getBounds().toString();
            }
        }
    }
}
