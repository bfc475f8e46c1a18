/*
 * Exercises FxModKnob, the modulation slot of a KwModulatableKnob, inside an open editor: choosing
 * a source by drop or menu, colours and polarity, blinking, ring depth, and clearing. The tests
 * act through slot calls, tree properties or editor values, then read the result from the filter
 * tree and from the properties left on the amount slider and the knob's slider. Results of direct
 * slot calls are checked at once, while those that come through shared values, timers or polling
 * are awaited by pumping messages. A slot must be bound and connected before it follows the
 * editor; the fixture does this for slot 0 only.
 */
#include "gui/controls/KwModulatableKnob.h"
#include "tests/support/EditorProbe.h"
#include "tests/support/MessagePump.h"
#include "tests/support/TestStateBinder.h"

#include <gtest/gtest.h>

namespace
{
/** A knob bound to the filter tree inside an open editor, its first slot connected to the
    editor's shared values. */
class SlotInEditor : public testing::Test
{
protected:
    void SetUp() override
    {
        editor = std::make_unique<EditorProbe> (processor);
        editor->getMainPanel()->filterSection.addAndMakeVisible (knob);
        knob.setBounds (0, 0, 100, 60);
        knob.bindToState (processor.filtermain, &stateBinder, "A0_c", 0.5f, { 0.0, 1.0 });
        slot().connectToEditorState();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test gives
        // misleading results from an unconnected slot.
        ASSERT_TRUE (slot().isConnected());
    }

    // Takes the knob out of the section while the editor is still alive; the members are destroyed
    // only after this.
    void TearDown() override
    {
        knob.getParentComponent()->removeChildComponent (&knob);
    }

    FxModKnob& slot (int i = 0) { return knob.getModSlot (i); }
    // Drawing state sits on two components: the slot's own amount slider, and the knob's slider,
    // where the key carries the slot's number counted from 1, as in polindex1.
    juce::var slotProperty (const char* key) { return slot().getAmountSlider().getProperties()[key]; }
    juce::var knobProperty (const char* key) { return knob.slider.getProperties()[key]; }

    // Takes any var, not just a string, so that a description of the wrong type can be tried as
    // well.
    static FxModKnob::SourceDetails drag (const juce::var& description) { return { description, nullptr, {} }; }

    KWCorvelAudioProcessor processor;
    StateBinder stateBinder = makeStateBinder (processor);
    std::unique_ptr<EditorProbe> editor;
    KwModulatableKnob knob;
};

juce::uint32 colourOf (juce::Slider& slider, int colourId)
{
    return slider.findColour (colourId).getARGB();
}

/** The items of a menu as "id caption" lines. */
juce::StringArray itemsOf (const juce::PopupMenu& menu)
{
    // The iterator does not descend into submenus by default, so only top-level items are listed.
    juce::StringArray items;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        items.add (juce::String (it.getItem().itemID) + " " + it.getItem().text);
    return items;
}
} // namespace

TEST_F (SlotInEditor, DroppedSourceNameSetsSourceColourAndPolarity)
{
    // Set before the drops, because the MACRO5 row expects the polarity its unit has when the
    // source is assigned.
    processor.modData.macroControls[4].bipolar = true;

    struct Case
    {
        const char* dragName;
        int sourceIndex;
        const char* shortName;
        juce::Colour colour;
        bool bipolar;
    };

    // Sources are numbered from 1 in one run over all outputs. A pad has two, so with the XY block
    // starting at 17, XY3 is 19, the X of the second pad, hence "X2". TDLFO2 is 33 + 1 = 34, the Y
    // of the first 2D LFO, hence "Y1". The XY, TDLFO and MATH rows expect bipolar although no flag
    // is set for them.
    const Case cases[] = {
        { "LFO4", 4, "4", juce::Colour (0xff00a960), false },
        { "XY3", 19, "X2", juce::Colour (0xfff8a39d).darker (0.1f), true },
        { "ENV2", 14, "2", juce::Colour (0xffc82c55), false },
        { "TDLFO2", 34, "Y1", juce::Colour (0xff9fc24d), true },
        { "MACRO5", 45, "5", juce::Colour (0xfffa8128), true },
        { "GATESEQ1", 49, "1", juce::Colour (0xff2cb4ad), false },
        { "MATH4", 56, "4", juce::Colour (0xffeae1cf), true },
    };

    // Set once before the loop, so every later row shows that a change of source leaves the amount
    // alone.
    slot().setAmount (0.3f);
    auto& amount = slot().getAmountSlider();

    for (const auto& c : cases)
    {
        ASSERT_TRUE (slot().isInterestedInDragSource (drag (c.dragName))) << c.dragName;
        slot().itemDropped (drag (c.dragName));

        EXPECT_DOUBLE_EQ (static_cast<double> (processor.filtermain["A0_c1"]), c.sourceIndex) << c.dragName;
        EXPECT_EQ (slotProperty ("modsrc").toString(), c.shortName) << c.dragName;
        EXPECT_EQ (colourOf (amount, juce::Slider::trackColourId), c.colour.getARGB()) << c.dragName;
        EXPECT_EQ (colourOf (amount, juce::Slider::textBoxTextColourId), c.colour.brighter (0.35f).getARGB()) << c.dragName;
        EXPECT_EQ (colourOf (amount, juce::Slider::textBoxBackgroundColourId), 0xff303030u) << c.dragName;
        EXPECT_EQ (static_cast<bool> (slotProperty ("polindex")), c.bipolar) << c.dragName;
        // The ring colour is stored as hex text; the cast to int keeps the bits, so LFO green
        // reads "ff00a960".
        EXPECT_EQ (knobProperty ("mod1trkcolor").toString(), juce::String::toHexString (static_cast<int> (c.colour.getARGB())))
            << c.dragName;
        EXPECT_EQ (static_cast<bool> (knobProperty ("polindex1")), c.bipolar) << c.dragName;
        EXPECT_FLOAT_EQ (slot().getAmount(), 0.3f) << "a new source keeps the amount";
        EXPECT_EQ (amount.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::UpDownResizeCursor));
    }

    EXPECT_EQ (colourOf (amount, juce::Slider::textBoxTextColourId), juce::Colour (0xffeae1cf).brighter (0.35f).getARGB());
}

TEST_F (SlotInEditor, RefusesWhatIsNoSourceNameAndEveryDragWhenDisabled)
{
    // Starting from 2 and not from 0 makes a wrongly cleared slot show up as well as a wrongly
    // accepted name.
    slot().setSource (2);

    // Among these are a number past the eighth LFO, a lower-case name, a lane handle's name, a
    // prefix without a number and a var that is no string. itemDropped is called in spite of the
    // refusal, so it has to check the name itself.
    for (const juce::var& description : { juce::var ("LFO9"), juce::var ("lfo1"), juce::var (""), juce::var ("tsq1"),
                                          juce::var ("XY"), juce::var (3) })
    {
        EXPECT_FALSE (slot().isInterestedInDragSource (drag (description))) << description.toString();
        slot().itemDropped (drag (description));
        EXPECT_EQ (slot().getSource(), 2) << description.toString();
    }

    // Entering with a known name darkens the slot until the drag leaves or drops.
    slot().setBaseColour (juce::Colour (0xff4e4e4e));
    auto& amount = slot().getAmountSlider();
    slot().itemDragEnter (drag ("RND1"));
    EXPECT_EQ (colourOf (amount, juce::Slider::backgroundColourId), 0xff202020u);
    slot().itemDragExit (drag ("RND1"));
    EXPECT_EQ (colourOf (amount, juce::Slider::backgroundColourId), 0xff4e4e4eu);
    slot().itemDragEnter (drag ("nothing"));
    EXPECT_EQ (colourOf (amount, juce::Slider::backgroundColourId), 0xff4e4e4eu);

    knob.setEnabled (false);
    EXPECT_FALSE (slot().isInterestedInDragSource (drag ("LFO1")));
}

TEST_F (SlotInEditor, SourceMenuListsEveryOutputOfTheUnitsInTheRack)
{
    // The rack lists units while the menu lists outputs. Unit 17 is the second XY pad and yields
    // channels 18 and 19, shown under ids 20 and 21, because an id is the channel plus 2 and id 1
    // belongs to "Clear".
    processor.modUnitList = { 0, 8, 17, 33, 40, 41, 55 };
    // The field holds one less than the number of controls listed. It is read at the first macro
    // of each group of four: index 0 for MACRO1 to 4, index 4 for MACRO5 to 8.
    processor.modData.macroControls[0].shownControls = 1; // two controls shown
    processor.modData.macroControls[4].shownControls = 3; // all four

    EXPECT_EQ (itemsOf (editor->createModSourceMenu()).joinIntoString ("|"),
               "1 Clear|2 LFO1|10 RND1|20 XY PAD X2|21 XY PAD Y2|36 2DLFO X2|37 2DLFO Y2|42 MACRO1|43 MACRO2|"
               "46 MACRO5|47 MACRO6|48 MACRO7|49 MACRO8|57 MATH4");

    // A full rack offers each of the 56 channels once, under its own id.
    processor.modUnitList.clear();
    // Not every number here is a unit of its own: the four pads are 16 to 19, so 20 to 23 must add
    // no items, or the count below would exceed 57.
    for (int unit = 0; unit < 56; ++unit)
        processor.modUnitList.push_back (unit);
    // The second macro group still shows all four controls from above, so only the first needs
    // raising.
    processor.modData.macroControls[0].shownControls = 3;

    const auto items = itemsOf (editor->createModSourceMenu());
    ASSERT_EQ (items.size(), 57);
    juce::StringArray captions;
    for (int i = 0; i < items.size(); ++i)
    {
        EXPECT_EQ (items[i].getIntValue(), i + 1);
        captions.addIfNotAlreadyThere (items[i].fromFirstOccurrenceOf (" ", false, false));
    }
    EXPECT_EQ (captions.size(), 57);
    // Channel c stands at index 1 + c with id c + 2, so channel 16 is entry 17 with id 18.
    EXPECT_EQ (items[1 + 16], "18 XY PAD X1");
    EXPECT_EQ (items[1 + 23], "25 XY PAD Y4");
    EXPECT_EQ (items[1 + 39], "41 2DLFO Y4");
    EXPECT_EQ (items[1 + 12], "14 ENVF1");
    EXPECT_EQ (items[1 + 24], "26 STEP SEQ1");
    EXPECT_EQ (items[1 + 48], "50 GATE SEQ1");

    // An empty rack leaves only "Clear".
    processor.modUnitList.clear();
    EXPECT_EQ (itemsOf (editor->createModSourceMenu()).joinIntoString ("|"), "1 Clear");
}

TEST_F (SlotInEditor, MenuChoiceSetsOrClearsTheSource)
{
    slot().setAmount (-0.6f);

    slot().sourceMenuItemChosen (0); // dismissed
    EXPECT_EQ (slot().getSource(), 0);
    EXPECT_FLOAT_EQ (slot().getAmount(), -0.6f);

    // The source is the item id less 1: 2 + 17 = 19 gives source 18.
    slot().sourceMenuItemChosen (2 + 17); // the first XY pad's Y output
    EXPECT_EQ (slot().getSource(), 18);
    EXPECT_EQ (slotProperty ("modsrc").toString(), "Y1");
    EXPECT_FLOAT_EQ (slot().getAmount(), -0.6f);

    slot().sourceMenuItemChosen (1); // "Clear"
    // Clearing also takes the amount to 0, whereas choosing another source keeps it. In the tree,
    // A0_c1 holds the source and A0_c2 the amount.
    EXPECT_EQ (slot().getSource(), 0);
    EXPECT_FLOAT_EQ (slot().getAmount(), 0.0f);
    EXPECT_DOUBLE_EQ (static_cast<double> (processor.filtermain["A0_c2"]), 0.0);
    EXPECT_EQ (slotProperty ("modsrc").toString(), "-");
    EXPECT_EQ (colourOf (slot().getAmountSlider(), juce::Slider::trackColourId), 0u);
    EXPECT_EQ (knobProperty ("mod1trkcolor").toString(), "0");
    EXPECT_EQ (static_cast<double> (knobProperty ("Mod1")), 0.0);
    EXPECT_EQ (slot().getAmountSlider().getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));
}

TEST_F (SlotInEditor, SourceBeyondTheBusKeepsItsColoursAndDrawsNoRing)
{
    slot().setSource (3);
    // The sources end at 56, so 60 has no name or colour of its own. The slot keeps the green of
    // source 3, while the knob's ring colour drops to 0.
    slot().setSource (60);
    EXPECT_EQ (slotProperty ("modsrc").toString(), "");
    EXPECT_EQ (colourOf (slot().getAmountSlider(), juce::Slider::trackColourId), 0xff00a960u);
    EXPECT_EQ (knobProperty ("mod1trkcolor").toString(), "0");
}

TEST_F (SlotInEditor, SlotClearsWhenItsUnitLeavesTheRack)
{
    // The second XY pad and an LFO in the rack; the processor's copy follows within its poll.
    processor.modmain.setProperty ("M_Z0_b0", "MOD:10 180", nullptr);
    // The query counts channels from 0, so 19 is the output that a slot stores as 20. Waiting here
    // ensures the pad is known before the drop; otherwise the slot would hold a source whose unit
    // is not in the rack yet.
    ASSERT_TRUE (MessagePump::runUntil ([this] { return processor.hasUnitForSource (19); }, 3000));

    slot (0).itemDropped (drag ("XY4")); // channel 19, the pad's Y output
    slot (0).setAmount (0.5f);
    slot (1).itemDropped (drag ("LFO1"));
    // The fixture connects slot 0 only. Left unconnected, this slot might keep its source merely
    // because it never heard of the rack change.
    slot (1).connectToEditorState();

    processor.modmain.setProperty ("M_Z0_b0", "MOD:10", nullptr);
    ASSERT_TRUE (MessagePump::runUntil ([this] { return slot (0).getSource() == 0; }, 3000));

    EXPECT_FLOAT_EQ (slot (0).getAmount(), 0.0f);
    EXPECT_DOUBLE_EQ (static_cast<double> (processor.filtermain["A0_c1"]), 0.0);
    EXPECT_DOUBLE_EQ (static_cast<double> (processor.filtermain["A0_c2"]), 0.0);
    EXPECT_EQ (slot (1).getSource(), 1) << "a slot whose unit stays keeps its source";
}

TEST_F (SlotInEditor, BlinksWhileItsSourceHandleIsHovered)
{
    slot().itemDropped (drag ("LFO2"));
    const auto indicator = [this] { return KnobLook::readInt (slot().getAmountSlider(), "indicator", 0); };

    editor->setHoveredModSource ("LFO3", true); // another output
    // Nothing is expected to happen, so there is no state to wait for and the loop runs for a
    // fixed time instead.
    MessagePump::run (60);
    EXPECT_EQ (indicator(), 0);

    editor->setHoveredModSource ("LFO2", true);
    ASSERT_TRUE (MessagePump::runUntil ([&] { return indicator() == 1; }, 1000));
    ASSERT_TRUE (MessagePump::runUntil ([&] { return indicator() == 0; }, 1000)) << "the blink toggles";
    ASSERT_TRUE (MessagePump::runUntil ([&] { return indicator() == 1; }, 1000));

    editor->setHoveredModSource ("LFO2", false);
    ASSERT_TRUE (MessagePump::runUntil ([&] { return indicator() == 0; }, 1000));
    // A 0 also occurs in the dark phase of a blink, so the loop runs on before the value is read
    // again.
    MessagePump::run (400);
    EXPECT_EQ (indicator(), 0) << "the blink stopped";

    // The slot still holds LFO2, so only its disabled state can keep it dark now.
    knob.setEnabled (false);
    editor->setHoveredModSource ("LFO2", true);
    MessagePump::run (60);
    EXPECT_EQ (indicator(), 0) << "a disabled slot does not blink";
}

TEST_F (SlotInEditor, PolarityFollowsTheUnitSetting)
{
    slot().itemDropped (drag ("LFO1"));
    EXPECT_FALSE (static_cast<bool> (slotProperty ("polindex")));

    processor.modData.lfoUnits[0].bipolar = true;
    // Announces the new flag. A juce::Value notifies its listeners only when the value differs,
    // and 1 minus the old one flips between 0 and 1, so it differs each time.
    editor->modDataChanged = 1 - static_cast<int> (editor->modDataChanged.getValue());
    ASSERT_TRUE (MessagePump::runUntil ([this] { return static_cast<bool> (slotProperty ("polindex")); }, 1000));
    EXPECT_TRUE (static_cast<bool> (knobProperty ("polindex1")));
}

TEST_F (SlotInEditor, EditorBipolarQueryByChannel)
{
    processor.modData.lfoUnits[7].bipolar = true;
    processor.modData.rndUnits[1].bipolar = true;
    processor.modData.stepSeqUnits[3].bipolar = true;
    processor.modData.shaperUnits[0].bipolar = true;
    processor.modData.macroControls[6].bipolar = true;

    // Channels count from 0 here. The flags above land on 7, 8 + 1 = 9, 24 + 3 = 27, 28 and 40 + 6
    // = 46. Channels 16 and 23, 32 and 39, 52 and 55 are the ends of the XY, 2D LFO and MATH
    // ranges, bipolar with no flag set; 56 lies past the last channel.
    const std::pair<int, bool> cases[] = {
        { 0, false }, { 7, true },   { 9, true },   { 10, false }, { 12, false }, { 15, false }, { 16, true },
        { 23, true }, { 27, true },  { 26, false }, { 28, true },  { 31, false }, { 32, true },  { 39, true },
        { 46, true }, { 47, false }, { 48, false }, { 51, false }, { 52, true },  { 55, true },  { 56, false },
    };

    for (const auto& [channel, bipolar] : cases)
        EXPECT_EQ (editor->isSourceBipolar (channel), bipolar) << "channel " << channel;
}

TEST_F (SlotInEditor, AmountSnapsToTheMiddleOfItsRange)
{
    // Snapping reaches just under 0.005 to either side of 0.5: 0.5049 is pulled in, while 0.495
    // and 0.505 stay. The negative side has no such point.
    const std::pair<double, double> cases[] = {
        { 0.4999, 0.5 }, { 0.5049, 0.5 }, { 0.495, 0.495 }, { 0.505, 0.505 }, { -0.4999, -0.4999 }, { 0.3, 0.3 },
    };

    for (const auto& [attempted, expected] : cases)
        EXPECT_DOUBLE_EQ (slot().getAmountSlider().snapValue (attempted, juce::Slider::absoluteDrag), expected) << attempted;
}

TEST_F (SlotInEditor, RingDepthFollowsAmountEditsUndoAndLoads)
{
    slot().itemDropped (drag ("RND1"));

    // A transaction of its own lets the undo below take back the amount but not the drop before
    // it.
    processor.undoManager.beginNewTransaction();
    slot().setAmount (0.5f);
    // The ring gets a shaped depth, not the raw amount: 0.5 must come out somewhere between 0 and
    // 0.5, while 0 and -1 map to themselves, as the waits below show.
    const double shaped = static_cast<double> (knobProperty ("Mod1"));
    EXPECT_GT (shaped, 0.0);
    EXPECT_LT (shaped, 0.5);

    // Undo moves the amount without the slider's change callback; the ring follows all the same.
    processor.undoManager.undo();
    ASSERT_TRUE (MessagePump::runUntil ([this] { return static_cast<double> (knobProperty ("Mod1")) == 0.0; }, 1000));

    // Written straight to the tree without an undo manager and without touching the slider, as
    // when a state is loaded.
    processor.filtermain.setProperty ("A0_c2", -1.0, nullptr);
    ASSERT_TRUE (MessagePump::runUntil ([this] { return static_cast<double> (knobProperty ("Mod1")) == -1.0; }, 1000));
}

TEST_F (SlotInEditor, BoundSlotsConnectThemselvesUnboundOnesNever)
{
    KwModulatableKnob other;
    editor->getMainPanel()->filterSection.addAndMakeVisible (other);
    other.setBounds (0, 100, 100, 60);
    other.bindToState (processor.filtermain, &stateBinder, "A0_d", 0.5f, { 0.0, 1.0 });

    // Bound: a second after binding.
    EXPECT_FALSE (other.getModSlot (0).isConnected());
    ASSERT_TRUE (MessagePump::runUntil ([&] { return other.getModSlot (0).isConnected(); }, 2500));

    // An enablement change connects at once.
    KwModulatableKnob third;
    editor->getMainPanel()->filterSection.addAndMakeVisible (third);
    third.bindToState (processor.filtermain, &stateBinder, "A0_e", 0.5f, { 0.0, 1.0 });
    third.setEnabled (false);
    EXPECT_TRUE (third.getModSlot (1).isConnected());

    // Never bound: never connected.
    KwModulatableKnob loose;
    editor->getMainPanel()->filterSection.addAndMakeVisible (loose);
    loose.setEnabled (false);
    // Runs past the second after which a bound slot connects. The enablement change above would
    // have connected a bound one too, so neither route works without a binding.
    MessagePump::run (1200);
    EXPECT_FALSE (loose.getModSlot (0).isConnected());

    // These knobs are locals and die before the editor, and TearDown removes only the fixture's
    // own knob.
    for (auto* k : { &other, &third, &loose })
        editor->getMainPanel()->filterSection.removeChildComponent (k);
}
