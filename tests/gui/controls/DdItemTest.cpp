/*
 * Checks two draggable modulation handles, DdItem and LaneDdItem: their icon outlines, drag
 * images, colours, and what a drop or hover passes on. The plain tests hold a handle alone or
 * under a bare component and replace its displayScale and currentModifiers hooks, so neither the
 * screen nor a real mouse decides the result. The HandleInEditor tests put a handle and a bound
 * knob into an open editor, where a drop writes the filter tree and a hover goes through shared
 * processor values. Blinking slots answer later, so those checks pump messages until the state
 * appears.
 */
#include "gui/look/KnobPathHelper.h"
#include "gui/controls/KwModulatableKnob.h"
#include "gui/controls/LaneDdItem.h"
#include "tests/support/EditorProbe.h"
#include "tests/support/MessagePump.h"
#include "tests/support/MouseEvents.h"
#include "tests/support/TestStateBinder.h"

#include <gtest/gtest.h>

namespace
{
// Packed ARGB, alpha first, lets the expectations be written as hex literals.
juce::uint32 iconFill (const DdItem& handle)
{
    return handle.getIconShape().getFill().colour.getARGB();
}

/** A drag container that counts nothing and never starts a drag on its own. */
struct DragHost : public juce::Component, public juce::DragAndDropContainer
{
};
} // namespace

TEST (DdItem, IconsFollowTheirGeometry)
{
    struct Probe
    {
        float x, y;
        bool inside;
        const char* where;
    };

    const auto arrow = DdItem::makeArrowIcon();
    EXPECT_EQ (arrow.getBounds(), juce::Rectangle<float> (0.0f, 0.0f, 1180.0f, 1180.0f));
    EXPECT_TRUE (arrow.isUsingNonZeroWinding());
    // Points are in icon units, with the centre at 590, 590. Testing coverage leaves the path's
    // construction free. On the vertical arm, x = 500 is 90 from the centre line and must hit,
    // while x = 480 is 110 away and must miss, so the arm's half width is held between 90 and 110.
    const Probe arrowProbes[] = {
        { 590, 590, true, "centre" },       { 500, 400, true, "vertical arm" },  { 800, 600, true, "horizontal arm" },
        { 480, 400, false, "beside an arm" }, { 350, 350, false, "between arms" }, { 590, 60, true, "below a tip" },
        { 400, 250, true, "head beyond the arm" }, { 1100, 400, false, "outside the heads" },
    };
    for (const auto& p : arrowProbes)
        EXPECT_EQ (arrow.contains (p.x, p.y), p.inside) << "arrow " << p.where;

    const auto reticle = DdItem::makeReticleIcon();
    EXPECT_EQ (reticle.getBounds(), juce::Rectangle<float> (0.0f, 0.0f, 512.0f, 512.0f));
    // With non-zero winding, an inner contour cuts a hole only if it runs against the outer one,
    // so the "hole" probe below also guards the contours' direction.
    EXPECT_TRUE (reticle.isUsingNonZeroWinding());
    // Distances from the centre at 256, 256 explain the probes: (85, 200) is about 180 away, on
    // the ring, and (200, 200) about 79 away, in the hole. The upper tick still covers 116 from
    // the centre but has ended at 86.
    const Probe reticleProbes[] = {
        { 85, 200, true, "ring" },          { 200, 200, false, "hole" },       { 256, 256, true, "dot" },
        { 256, 20, true, "outer tick" },    { 256, 140, true, "inner tick" },  { 256, 170, false, "past the tick" },
        { 30, 30, false, "outside corner" }, { 430, 490, false, "beside a tick" },
    };
    for (const auto& p : reticleProbes)
        EXPECT_EQ (reticle.contains (p.x, p.y), p.inside) << "reticle " << p.where;

    const auto hand = LaneDdItem::makeHandIcon();
    // The hand only has to stay within its 24 x 24 box, whereas the other two icons must fill
    // theirs exactly.
    EXPECT_TRUE (juce::Rectangle<float> (0.0f, 0.0f, 24.0f, 24.0f).contains (hand.getBounds()));
    EXPECT_TRUE (hand.contains (10.0f, 18.0f)); // palm
    EXPECT_TRUE (hand.contains (10.0f, 3.0f));  // a raised finger
    EXPECT_FALSE (hand.contains (8.75f, 6.0f)); // between two fingers
}

TEST (DdItem, DragImageSizes)
{
    struct Case
    {
        int size;
        double scale;
        juce::Rectangle<int> rendered, stored;
    };

    // A drag image is 2.2 times the handle: 20 gives 44. At scale 2.0 it is rendered at 88 but
    // still stored as 44, so the display scale changes its sharpness and not its size. 3 gives
    // 6.6, which becomes 7, and 0 still renders one pixel.
    const Case cases[] = {
        { 20, 1.0, { 44, 44 }, { 44, 44 } },
        { 20, 2.0, { 88, 88 }, { 44, 44 } },
        { 3, 1.0, { 7, 7 }, { 10, 10 } },   // a tiny handle's image is at least 10 x 10
        { 0, 1.0, { 1, 1 }, { 10, 10 } },
    };

    for (const auto& c : cases)
    {
        DdItem handle ("LFO1", juce::Colour (0xffb0b0b0), juce::Colour (0xff414141));
        // Replaced before the size is set, so a render done while resizing already sees this
        // scale. The handle dies within the pass, so the captured reference to c does not outlive
        // its case.
        handle.displayScale = [&c] { return c.scale; };
        handle.setSize (c.size, c.size);
        handle.resized(); // a size of 0 is no change of size
        EXPECT_EQ (handle.getRenderedDragSize(), c.rendered) << c.size << " at " << c.scale;
        EXPECT_EQ (handle.getDragImage().getBounds(), c.stored) << c.size << " at " << c.scale;
    }

    // The reticle's dot in the drag colour: the icon colour at alpha 0x99.
    DdItem handle ("LFO1", juce::Colour (0xffb0b0b0), juce::Colour (0xff414141));
    handle.displayScale = [] { return 1.0; };
    handle.setSize (20, 20);
    // The image is 44 x 44, so 22, 22 is its middle.
    const auto dot = handle.getDragImage().getPixelAt (22, 22);
    EXPECT_EQ (dot.getAlpha(), 0x99);
    // ARGB images hold premultiplied colour, so red loses a little to rounding at alpha 0x99 and
    // gets a tolerance of 2.
    EXPECT_NEAR (dot.getRed(), 0xb0, 2);
    EXPECT_EQ (handle.getDragImage().getPixelAt (14, 14).getAlpha(), 0) << "the ring's hole";
}

TEST (DdItem, IconHoverAndPower)
{
    juce::Component unit;
    DdItem handle ({}, juce::Colour (0xffb0b0b0), juce::Colour (0xff414141));
    unit.addAndMakeVisible (handle);
    handle.setBounds (0, 0, 20, 20);

    EXPECT_EQ (iconFill (handle), 0xffb0b0b0u);
    // The icon is fitted one pixel inside the handle on each side, so a width of 20 leaves 1 to
    // 19.
    const auto icon = handle.getIconShape().getPath().getBounds();
    EXPECT_NEAR (icon.getX(), 1.0f, 0.01f);
    EXPECT_NEAR (icon.getRight(), 19.0f, 0.01f);
    EXPECT_NEAR (icon.getBottom(), 19.0f, 0.01f);

    handle.mouseEnter (makeLeftClick (handle, { 10.0f, 10.0f }));
    // Hovering moves the colour half way to white: 0xb0 is 176, 79 short of 255, and 255 - 39.5
    // truncates to 215, which is 0xd7.
    EXPECT_EQ (iconFill (handle), 0xffd7d7d7u);
    handle.mouseExit (makeLeftClick (handle, { 30.0f, 30.0f }));
    EXPECT_EQ (iconFill (handle), 0xffb0b0b0u);

    // The unit colour reaches the handle as its second colour only: the arrow stays visible.
    handle.setSecondColour (juce::Colour (0xff00502d));
    EXPECT_EQ (iconFill (handle), 0xffb0b0b0u);

    // Power off disables the unit: the handle goes blank, and comes back with it.
    unit.setEnabled (false);
    EXPECT_TRUE (handle.getIconShape().getPath().isEmpty());
    unit.setEnabled (true);
    EXPECT_FALSE (handle.getIconShape().getPath().isEmpty());
}

TEST (DdItem, RightButtonAndMissingContainerStartNothing)
{
    DragHost host;
    DdItem handle ("LFO3", juce::Colour (0xffb0b0b0), juce::Colour (0xff414141));
    host.addAndMakeVisible (handle);
    handle.setBounds (0, 0, 20, 20);

    // The event passed in is a left click while the hook reports the right button, so the refusal
    // has to come from the hook.
    handle.currentModifiers = [] { return juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier); };
    handle.mouseDrag (makeLeftClick (handle, { 12.0f, 12.0f }));
    EXPECT_FALSE (host.isDragAndDropActive());

    // The handle's own container base is never used: alone it has nowhere to drag.
    DdItem loose ("LFO3", juce::Colour (0xffb0b0b0), juce::Colour (0xff414141));
    // The button would allow a drag here, so only the lack of a parent container can stop it.
    loose.currentModifiers = [] { return juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier); };
    loose.mouseDrag (makeLeftClick (loose, { 12.0f, 12.0f }));
    EXPECT_FALSE (loose.isDragAndDropActive());
}

namespace
{
/** A fresh processor's editor with a knob whose first two slots are fed by LFO 3 and LFO 2,
    and a handle in the editor. */
class HandleInEditor : public testing::Test
{
protected:
    // Order matters: the knob joins an open editor, is bound, and only then are its slots
    // connected. Connecting by hand saves the wait of about a second until bound slots do it
    // themselves.
    void SetUp() override
    {
        editor = std::make_unique<EditorProbe> (processor);
        auto& section = editor->getMainPanel()->filterSection;
        section.addAndMakeVisible (knob);
        knob.setBounds (0, 0, 100, 60);
        knob.bindToState (processor.filtermain, &stateBinder, "A0_c", 0.5f, { 0.0, 1.0 });
        section.addAndMakeVisible (handle);
        handle.setBounds (120, 0, 20, 20);

        for (int i = 0; i < 2; ++i)
            knob.getModSlot (i).connectToEditorState();
    }

    // Detaches both while the editor still exists. Each must still have a parent here, so a test
    // may not remove them itself.
    void TearDown() override
    {
        knob.getParentComponent()->removeChildComponent (&knob);
        handle.getParentComponent()->removeChildComponent (&handle);
    }

    // Follows the order of a real drag: the slot is asked first, and a refusal means itemDropped
    // is not called. The details carry the name alone, with no source component.
    void drop (int slot, const DdItem& from)
    {
        const FxModKnob::SourceDetails details { from.getSourceName(), nullptr, {} };
        auto& target = knob.getModSlot (slot);
        if (target.isInterestedInDragSource (details))
            target.itemDropped (details);
    }

    int indicator (int slot) { return KnobLook::readInt (knob.getModSlot (slot).getAmountSlider(), "indicator", 0); }

    // Members are destroyed in reverse order, so the knob and the handle go before the editor, and
    // the processor they all work on goes last.
    KWCorvelAudioProcessor processor;
    StateBinder stateBinder = makeStateBinder (processor);
    std::unique_ptr<EditorProbe> editor;
    KwModulatableKnob knob;
    DdItem handle { {}, juce::Colour (0xffb0b0b0), juce::Colour (0xff414141) };
};
} // namespace

TEST_F (HandleInEditor, DropsAssignItsSourceAndAnUnnamedHandleIsRefused)
{
    drop (0, handle);
    EXPECT_EQ (knob.getModSlot (0).getSource(), 0) << "never named";

    handle.setSourceName ("LFO3");
    drop (0, handle);
    EXPECT_EQ (knob.getModSlot (0).getSource(), 3);
    EXPECT_EQ (static_cast<double> (processor.filtermain["A0_c1"]), 3.0);
}

TEST_F (HandleInEditor, FirstEntryPublishesItsSourceAndOnlyItsSlotsBlink)
{
    handle.setSourceName ("LFO3");
    drop (0, handle);
    DdItem other ("LFO2", juce::Colour (0xffb0b0b0), juce::Colour (0xff414141));
    drop (1, other);
    ASSERT_TRUE (processor.highlightedSourceValue.toString().isEmpty()) << "a fresh processor";

    handle.mouseEnter (makeLeftClick (handle, { 10.0f, 10.0f }));
    // The published number is the channel counted from 0, so LFO3 is 2 here although the slot
    // stores 3; -1 means that nothing is hovered.
    EXPECT_EQ (processor.highlightedSourceValue.toString(), "2");
    ASSERT_TRUE (MessagePump::runUntil ([this] { return indicator (0) == 1; }, 1000));
    EXPECT_EQ (indicator (1), 0);

    handle.mouseExit (makeLeftClick (handle, { 30.0f, 30.0f }));
    EXPECT_EQ (processor.highlightedSourceValue.toString(), "-1");
    ASSERT_TRUE (MessagePump::runUntil ([this] { return indicator (0) == 0; }, 1000));
}

TEST_F (HandleInEditor, LaneHandlePublishesItsLane)
{
    // The constructor counts lanes from 0: index 4 is named tsq5, but the published value stays 4.
    LaneDdItem lane (4, juce::Colour (0xffb0b0b0), juce::Colour (0xff4e4e4e), 1.0f);
    EXPECT_EQ (lane.getSourceName(), "tsq5");
    editor->getMainPanel()->filterSection.addAndMakeVisible (lane);
    lane.setBounds (150, 0, 20, 20);

    lane.mouseEnter (makeLeftClick (lane, { 10.0f, 10.0f }));
    EXPECT_EQ (processor.highlightedLaneValue.toString(), "4");
    EXPECT_EQ (iconFill (lane), 0xffd7d7d7u);
    lane.mouseExit (makeLeftClick (lane, { 30.0f, 30.0f }));
    EXPECT_EQ (processor.highlightedLaneValue.toString(), "-1");
    EXPECT_EQ (processor.highlightedSourceValue.toString(), "") << "the source value is left alone";

    // TearDown removes only the fixture's own components, so this local is detached here.
    lane.getParentComponent()->removeChildComponent (&lane);
}

TEST (LaneDdItem, NumberAndDragImage)
{
    juce::Component unit;
    LaneDdItem lane (11, juce::Colour (0xffb0b0b0), juce::Colour (0xff4e4e4e), 1.0f);
    unit.addAndMakeVisible (lane);
    lane.displayScale = [] { return 2.0; };
    lane.setBounds (0, 0, 20, 20);

    EXPECT_EQ (lane.getSourceName(), "tsq12");
    const auto number = lane.getNumberShape().getPath().getBounds();
    EXPECT_FALSE (number.isEmpty());
    // Glyph outlines vary with the font, so the number has to lie inside its box, not match it.
    EXPECT_TRUE (juce::Rectangle<float> (5.3f, 6.4f, 13.7f, 12.7f).contains (number)) << number.toString();
    EXPECT_EQ (lane.getNumberShape().getFill().colour.getARGB(), 0xff464646u); // 0x4e x 10/11, truncated

    // Drawn at the handle's own size, not 2.2 times it.
    EXPECT_EQ (lane.getRenderedDragSize(), juce::Rectangle<int> (40, 40));
    EXPECT_EQ (lane.getDragImage().getBounds(), juce::Rectangle<int> (20, 20));

    // Disabled, only the hand goes: the lane number stays.
    unit.setEnabled (false);
    EXPECT_TRUE (lane.getIconShape().getPath().isEmpty());
    EXPECT_FALSE (lane.getNumberShape().getPath().isEmpty());

    // A lane outside 1..16 is never named, so every lane slot refuses it.
#if ! JUCE_DEBUG
    LaneDdItem wrong (16, juce::Colour (0xffb0b0b0), juce::Colour (0xff4e4e4e), 1.0f);
    // Index 16 would be lane 17, one past the last; the highest index that gets a name is 15.
    EXPECT_TRUE (wrong.getSourceName().isEmpty());
#endif
}
