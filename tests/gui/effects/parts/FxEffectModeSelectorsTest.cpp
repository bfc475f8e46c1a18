/*
 * Checks the mode selectors of the effect units: looks and layout, how a stored value picks the
 * button that is on, and how clicks, undo and loads pass between the two. SelectorRig binds one
 * selector to the property "x0" of a value tree; a test changes one side and reads the other. A
 * change in the tree reaches the buttons at the next message for the untimed kind, and through a
 * follow timer and then a tell timer for the timed kind. The tests run those callbacks by hand, in
 * that order, instead of waiting.
 */
#include "gui/controls/StateBinder.h"
#include "gui/effects/units/filter/BiquadModeButton.h"
#include "gui/effects/units/distortion/ClipperModeButton.h"
#include "gui/effects/units/filter/LadderModeButton.h"
#include "gui/effects/units/distortion/LofiModeButton.h"
#include "gui/effects/units/distortion/OdDistModeButton.h"
#include "gui/effects/units/utility/ScopeSrcButton.h"
#include "gui/effects/units/filter/VowelModeButton.h"
#include "tests/support/MessagePump.h"
#include "tests/support/ModeSelectorProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
using MakeSelector = std::function<std::unique_ptr<FxEffectModeSelector>()>;

// Wraps construction in a function, so the tables below hold recipes and not live components. Each
// call gives a fresh, unbound selector, which keeps one case from leaking state into the next.
template <typename Selector>
MakeSelector maker()
{
    return [] { return std::make_unique<Selector>(); };
}

/** One selector bound to "x0" of a unit tree, with the binder's undo manager. */
struct SelectorRig
{
    explicit SelectorRig (const MakeSelector& make, juce::var stored = {}) : selector (make())
    {
        // The binder needs its undo manager before bindToState() runs, so that a later click can
        // be recorded and undone.
        binder.undoManager = &undoManager;
        // A void value leaves "x0" out of the tree, which is how a case asks what binding does
        // when nothing is stored yet.
        if (! stored.isVoid())
            tree.setProperty ("x0", stored, nullptr);
        selector->bindToState (tree, &binder, "x0");
    }

    /** The one button that is on; -1 for none, -2 for more than one. */
    int shownIndex() const
    {
        // The first button found on replaces -1 with its index and a further one gives -2, which
        // then sticks: with 0, 1 and 2 on, the value goes -1, 0, -2, -2.
        int on = -1;
        for (int i = 0; i < selector->getNumPositions(); ++i)
            if (selector->getButton (i).getToggleState())
                on = (on == -1 ? i : -2);
        return on;
    }

    // A missing property also reads as 0.0 here, because a void var converts to zero.
    double stored() const { return static_cast<double> (tree["x0"]); }

    /** A change that arrives by a preset or state load, not by a click. */
    void load (double value) { tree.setProperty ("x0", value, nullptr); }

    /** Delivers the posted value change and, for the timed kind, runs the 100 ms follow and the
        owner's tell by hand. */
    void follow()
    {
        // The order matters: the pending message is what starts the follow timer, and the follow
        // callback is what starts the tell timer. For an untimed selector the delivery alone does
        // the work and both branches are skipped.
        MessagePump::deliverPending();
        if (selector->isTimerRunning (KwModeSelectorBase::followTimer))
        {
            EXPECT_EQ (selector->getTimerInterval (KwModeSelectorBase::followTimer), 100);
            selector->timerCallback (KwModeSelectorBase::followTimer);
        }
        if (selector->isTimerRunning (KwModeSelectorBase::tellTimer))
        {
            EXPECT_EQ (selector->getTimerInterval (KwModeSelectorBase::tellTimer), 10);
            selector->timerCallback (KwModeSelectorBase::tellTimer);
        }
    }

    // Members are destroyed in reverse order, so the selector goes first, while the tree, the
    // binder and the undo manager it was bound to still exist. Keep it last.
    juce::UndoManager undoManager;
    StateBinder binder;
    juce::ValueTree tree { "F_D0_" };
    std::unique_ptr<FxEffectModeSelector> selector;
};

// The expected traits of one selector. The number of captions is also the expected number of
// positions, so the last valid index is captions.size() - 1.
struct SelectorCase
{
    // Only labels failure messages, since the loops run many selectors through the same
    // assertions.
    const char* name;
    MakeSelector make;
    juce::StringArray captions;
    // An empty list skips the check, while a list of empty strings demands that the buttons have
    // no tooltip.
    juce::StringArray tooltips; // one per button
    // Also selects the expected slider name and the button colours, which differ between the two
    // kinds.
    bool timed;                 // follows 100 ms after a change
    // True when the buttons are stacked from top to bottom, false when they stand side by side.
    bool column;
    // Length of one button along the row or column, as a fraction of the inner extent.
    float share;
};

const std::vector<SelectorCase>& allSelectors()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid
    // for each test that loops over it.
    static const std::vector<SelectorCase> cases {
        { "ladder", maker<LadderModeButton>(), { "LP", "BP", "HP" }, { "Selects the filter type", "Selects the filter type", "Selects the filter type" }, false, false, 0.32f },
        { "biquad", maker<BiquadModeButton>(), { "LP", "BP", "HP", "NOTCH", "LO", "BELL", "HI" }, {}, false, false, 0.1425f },
        { "vowel", maker<VowelModeButton>(), { "Men", "Women", "Children" }, { "Selects the vowel character", "Selects the vowel character", "Selects the vowel character" }, false, false, 0.32f },
        { "oddist", maker<OdDistModeButton>(), { "OverDrive", "Distortion", "Saturation" }, { "Selects the drive type", "Selects the drive type", "Selects the drive type" }, true, true, 0.32f },
        { "clipper", maker<ClipperModeButton>(), { "1", "2", "3", "4" }, { "Hard", "Soft", "Cubic", "Sine" }, true, true, 0.245f },
        { "scope", maker<ScopeSrcButton>(), { "L", "R" }, { "Selects the source signal", "Selects the source signal" }, true, false, 0.49f },
        { "lofi", maker<LofiModeButton>(), { "1", "2", "3" }, { "", "", "" }, true, true, 0.32f },
    };
    return cases;
}
} // namespace

TEST (FxEffectModeSelectors, CaptionsTooltipsColoursAndLayoutOfEachSelector)
{
    for (const auto& c : allSelectors())
    {
        auto selector = c.make();
        const int n = selector->getNumPositions();
        // Stops the test on a mismatch, because the loop below indexes captions and buttons with
        // the same n.
        ASSERT_EQ (n, c.captions.size()) << c.name;
        EXPECT_EQ (selector->getValueSlider().getName(), c.timed ? "ClockType" : "Waveform") << c.name;

        for (int i = 0; i < n; ++i)
        {
            auto& b = selector->getButton (i);
            EXPECT_EQ (b.getButtonText(), c.captions[i]) << c.name;
            if (! c.tooltips.isEmpty())
            {
                EXPECT_EQ (b.getTooltip(), c.tooltips[i]) << c.name << i;
            }
            // A shared radio group together with toggling on click lets JUCE turn the other
            // buttons off when one is clicked.
            EXPECT_EQ (b.getRadioGroupId(), 1000) << c.name;
            EXPECT_TRUE (b.getClickingTogglesState()) << c.name;
            // No button is on until a stored value has been read; binding is what picks the first
            // one.
            EXPECT_FALSE (b.getToggleState()) << c.name << " before binding";

            const auto& props = b.getProperties();
            if (c.timed)
            {
                EXPECT_EQ (props["bgcolor"].toString(), "ff4e4e4e") << c.name;
                EXPECT_EQ (props["outlinecolor"].toString(), "ff222222") << c.name;
                EXPECT_EQ (static_cast<double> (props["cornerfactor"]), 2.0) << c.name;
                EXPECT_EQ (static_cast<int> (props["index"]), i) << c.name;
                EXPECT_EQ (b.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff414141)) << c.name;
                EXPECT_EQ (b.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xffd4d4d4)) << c.name;
                EXPECT_EQ (b.findColour (juce::TextButton::textColourOffId), juce::Colour (0xffadadad)) << c.name;
                EXPECT_EQ (b.findColour (juce::TextButton::textColourOnId), juce::Colour (0xff121212)) << c.name;
            }
            else
            {
                EXPECT_EQ (props["bgcolor"].toString(), "ff222222") << c.name;
                EXPECT_EQ (b.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff222222)) << c.name;
                EXPECT_EQ (b.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xffd0d0d0)) << c.name;
                EXPECT_EQ (b.findColour (juce::TextButton::textColourOffId), juce::Colour (0xffa0a0a0)) << c.name;
                EXPECT_EQ (b.findColour (juce::TextButton::textColourOnId), juce::Colour (0xff4e4e4e)) << c.name;
            }
        }

        // Inner 200 x 100 (a 1-pixel inset), the buttons centred along the row or column.
        selector->setSize (202, 102);
        // The button length is cut to whole pixels and the remainder is split between both ends.
        // For "biquad", 200 * 0.1425 = 28.5 gives 28, seven of them take 196, and the row starts
        // at 1 + 4 / 2 = 3. For "clipper", 100 * 0.245 gives 24, four take 96, and the column
        // starts at 3.
        const int extent = c.column ? 100 : 200;
        const int cell = static_cast<int> (static_cast<float> (extent) * c.share);
        const int start = 1 + (extent - n * cell) / 2;
        for (int i = 0; i < n; ++i)
        {
            const auto expected = c.column ? juce::Rectangle<int> (1, start + i * cell, 200, cell)
                                           : juce::Rectangle<int> (start + i * cell, 1, cell, 100);
            EXPECT_EQ (selector->getButton (i).getBounds(), expected) << c.name << " button " << i;
        }
    }
}

TEST (FxEffectModeSelectors, JoinedEdgesAndFontSizes)
{
    constexpr int left = juce::Button::ConnectedOnLeft, right = juce::Button::ConnectedOnRight;
    constexpr int top = juce::Button::ConnectedOnTop, bottom = juce::Button::ConnectedOnBottom;

    // One edge entry per button. Joined selectors leave the outer side of the first and last
    // button unconnected, and those in the middle connect on both sides; 0 means that a button
    // stands apart.
    const struct
    {
        MakeSelector make;
        std::vector<int> edges;
        // Void where the selector sets no "fontsize" property, since looking up an absent property
        // gives a void var and the two then compare equal.
        juce::var fontSize;
    } cases[] {
        { maker<LadderModeButton>(), { 0, 0, 0 }, {} },
        { maker<BiquadModeButton>(), { 0, 0, 0, 0, 0, 0, 0 }, {} },
        { maker<VowelModeButton>(), { right, left | right, left }, 0.72 },
        { maker<OdDistModeButton>(), { bottom, top | bottom, top }, 0.7 },
        { maker<ClipperModeButton>(), { bottom, top | bottom, top | bottom, top }, 0.85 },
        { maker<ScopeSrcButton>(), { right, left }, 0.9 },
        { maker<LofiModeButton>(), { bottom, top | bottom, top }, 0.78 },
    };

    for (const auto& c : cases)
    {
        auto selector = c.make();
        for (int i = 0; i < selector->getNumPositions(); ++i)
        {
            auto& b = selector->getButton (i);
            EXPECT_EQ (b.getConnectedEdgeFlags(), c.edges[static_cast<size_t> (i)]) << b.getButtonText();
            EXPECT_EQ (b.getProperties()["fontsize"], c.fontSize) << b.getButtonText();
        }
    }
}

TEST (FxEffectModeSelectors, BindingCreatesZeroAndCorrectsAStoredValueItReads)
{
    // The stored value, what the selector shows and what the tree holds afterwards.
    const struct
    {
        // A void stored value means that "x0" does not exist before binding; the tree must then
        // hold 0 afterwards.
        MakeSelector make;
        juce::var stored;
        int shown;
        double rewritten;
    } cases[] {
        { maker<LadderModeButton>(), {}, 0, 0.0 },
        { maker<LadderModeButton>(), 0.6, 1, 1.0 }, // nearest position, written back
        { maker<VowelModeButton>(), 1.5, 2, 2.0 },  // halves up
        { maker<BiquadModeButton>(), 9.0, 6, 6.0 },
        { maker<ScopeSrcButton>(), 1.0, 1, 1.0 },
        { maker<ScopeSrcButton>(), 5.0, 1, 1.0 },
        // Values the slider reads as its initial 0 are not written back; the buttons still show 0.
        { maker<LofiModeButton>(), -4.0, 0, -4.0 },
        { maker<ClipperModeButton>(), 0.4, 0, 0.4 },
    };

    for (const auto& c : cases)
    {
        // No follow() here: binding reads the value at once, for the timed kind too, so the
        // buttons must be right as soon as the rig exists.
        SelectorRig rig (c.make, c.stored);
        const auto label = rig.selector->getButton (0).getButtonText() + " " + c.stored.toString();
        // Both views are checked because they could drift apart: shownIndex() reads the toggle
        // states of the buttons, getCurrentIndex() asks the selector.
        EXPECT_EQ (rig.shownIndex(), c.shown) << label;
        EXPECT_EQ (rig.selector->getCurrentIndex(), c.shown) << label;
        EXPECT_EQ (rig.stored(), c.rewritten) << label;
    }
}

TEST (FxEffectModeSelectors, ValuesTheSliderKeepsUncorrectedNeverPickAButtonPastTheEnds)
{
    // The slider writes a corrected value back only when it differs from the one it shows, so
    // these arrive in the tree as they are; each selector still shows the position it means.
    for (const auto& c : allSelectors())
    {
        const int last = static_cast<int> (c.captions.size()) - 1;
        const struct
        {
            // The value bound first is a valid position, so the slider already shows the result to
            // which the loaded value will be corrected. With 1.0 shown, 0.6 and 1.4 both round to
            // 1, nothing differs and nothing is written back.
            double before, loaded;
            int shown;
        } steps[] { { static_cast<double> (last), 7.0, last },
                    { static_cast<double> (last), 1000.0, last },
                    { 0.0, -3.0, 0 },
                    { 1.0, 0.6, 1 },
                    { 1.0, 1.4, 1 } };

        for (const auto& s : steps)
        {
            // A new rig per step, since the outcome depends on the position the slider shows when
            // the load arrives.
            SelectorRig rig (c.make, s.before);
            rig.load (s.loaded);
            rig.follow();
            // The raw value must survive in the tree, which shows that the selector corrected its
            // own index and did not rely on a rewrite.
            EXPECT_DOUBLE_EQ (rig.stored(), s.loaded) << c.name;
            EXPECT_EQ (rig.shownIndex(), s.shown) << c.name << " " << s.loaded;
            EXPECT_EQ (rig.selector->getCurrentIndex(), s.shown) << c.name << " " << s.loaded;
        }
    }
}

TEST (FxEffectModeSelectors, AClickStoresTheIndexAsOneUndoableStepAndUndoTurnsThePreviousButtonBackOn)
{
    for (const auto& c : allSelectors())
    {
        SelectorRig rig (c.make);
        // Opens a separate transaction, so that the undo below takes back the click alone and not
        // something recorded before it.
        rig.undoManager.beginNewTransaction();
        rig.selector->selectIndex (1.0f); // as a click on the second button
        EXPECT_EQ (rig.stored(), 1.0) << c.name;
        EXPECT_EQ (rig.selector->getCurrentIndex(), 1) << c.name;

        // The button that is on again changes nothing.
        rig.undoManager.beginNewTransaction();
        // The transaction stays empty, so it adds no step of its own and the undo() below still
        // reaches the first click.
        rig.selector->selectIndex (1.0f);
        EXPECT_EQ (rig.undoManager.getNumActionsInCurrentTransaction(), 0) << c.name;
        EXPECT_EQ (rig.stored(), 1.0) << c.name;

        ASSERT_TRUE (rig.undoManager.undo()) << c.name;
        EXPECT_EQ (rig.stored(), 0.0) << c.name;
        if (c.timed)
        {
            // The timed kind follows an undo about 100 ms later, not at the next message.
            ASSERT_TRUE (ModeSelectorProbe::followStarted (*rig.selector)) << c.name;
            EXPECT_EQ (rig.selector->getTimerInterval (KwModeSelectorBase::followTimer), 100) << c.name;
            // The tree already holds 0 while the buttons still show 1: until the follow timer
            // fires, the two may disagree.
            EXPECT_EQ (rig.shownIndex(), 1) << c.name;
        }
        rig.follow();
        EXPECT_EQ (rig.shownIndex(), 0) << c.name;
        EXPECT_EQ (rig.selector->getCurrentIndex(), 0) << c.name;
    }
}

TEST (FxEffectModeSelectors, TheOwnerHearsOfAStoredChangeAtOnceOrTenMillisecondsAfterTheFollow)
{
    for (const auto& c : allSelectors())
    {
        SelectorRig rig (c.make);
        int told = 0, shownWhenTold = -1;
        rig.selector->onIndexChange = [&]
        {
            // Counts the calls and reads the index from inside the callback, because an owner that
            // reacts there must already find the new position, not the old one.
            ++told;
            shownWhenTold = rig.selector->getCurrentIndex();
        };
        EXPECT_EQ (told, 0) << c.name << ": binding tells no owner";

        rig.load (1.0);
        if (c.timed)
        {
            ASSERT_TRUE (ModeSelectorProbe::followStarted (*rig.selector)) << c.name;
            EXPECT_EQ (told, 0) << c.name;
            // The follow moves the selector and only arms the tell timer, so the count is still 0.
            // Each timer stops in its own callback, which makes both one-shot and keeps the owner
            // from being told twice.
            rig.selector->timerCallback (KwModeSelectorBase::followTimer);
            EXPECT_EQ (told, 0) << c.name;
            ASSERT_TRUE (rig.selector->isTimerRunning (KwModeSelectorBase::tellTimer)) << c.name;
            EXPECT_FALSE (rig.selector->isTimerRunning (KwModeSelectorBase::followTimer)) << c.name;
            rig.selector->timerCallback (KwModeSelectorBase::tellTimer);
            EXPECT_FALSE (rig.selector->isTimerRunning (KwModeSelectorBase::tellTimer)) << c.name;
        }
        else
        {
            MessagePump::deliverPending(); // the untimed kind follows at the next message
        }
        EXPECT_EQ (told, 1) << c.name;
        EXPECT_EQ (shownWhenTold, 1) << c.name;
    }
}

TEST (FxEffectModeSelectors, ADisabledSelectorStillFollowsStoredChanges)
{
    SelectorRig rig (maker<OdDistModeButton>());
    // Disabling blocks the user, not the state: a preset loaded while the unit is off must still
    // show the right button.
    rig.selector->setEnabled (false);
    rig.load (2.0);
    rig.follow();
    EXPECT_EQ (rig.shownIndex(), 2);
}
