/*
 * Tests the master section of the editor, with its two gain knobs, lock button and painted
 * background, and the tooltip strip. Knobs and button are linked both ways with the processor: the
 * knobs with parameters 5 and 6, the lock with the "lock" property of its tree. The tests push a
 * change in from one side and read it on the other, pumping messages where the controls follow
 * later. Drawing is checked by rendering a component to an image and probing single pixels.
 */
#include "base/NumberText.h"
#include "tests/support/EditorProbe.h"
#include "tests/support/MessagePump.h"

#include <gtest/gtest.h>

namespace
{
// The order of the members matters: the editor is built on the processor, so the processor is
// declared first and destroyed last.
class MasterPanelTest : public testing::Test
{
protected:
    MasterPanel& master() { return editor.getMainPanel()->master; }
    float masterIn() const { return processor.getParameterValue (5); }
    float masterOut() const { return processor.getParameterValue (6); }

    KWCorvelAudioProcessor processor;
    EditorProbe editor { processor };
};

// Builds a small preset that sets just the two master gains, as A0_h0 and A0_i0. Its tree says
// lock="0", so loading it also shows whether a preset can open the lock.
juce::String presetWithGains (float in, float out)
{
    return "<KWCORVELFREE pluginVersion=\"1.11\" A0_h0=\"" + generalNumberText (in) + "\" A0_i0=\"" + generalNumberText (out)
         + "\"><maintree lock=\"0\"/></KWCORVELFREE>";
}
} // namespace

TEST_F (MasterPanelTest, LayoutAndTexts)
{
    EXPECT_EQ (master().getBounds(), juce::Rectangle<int> (863, 39, 85, 317));

    struct Case
    {
        const juce::Component* child;
        juce::Rectangle<int> bounds;
        const char* what;
    };

    // Child bounds are relative to the master panel, not to the window. The background covers the
    // whole 85 x 317.
    const Case cases[] = {
        { &master().titleLabel, { 10, 7, 65, 19 }, "title" },
        { &master().gainKnobs[0], { 13, 66, 59, 64 }, "In" },
        { &master().gainKnobs[1], { 13, 176, 59, 64 }, "Out" },
        { &master().lockButton, { 15, 275, 55, 24 }, "lock" },
        { &master().background, { 0, 0, 85, 317 }, "background" },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (c.child->getBounds(), c.bounds) << c.what;
        EXPECT_TRUE (c.child->isVisible()) << c.what;
    }

    // JUCE paints children from index 0 upwards, so the background has to be the first child or it
    // would cover the controls.
    EXPECT_EQ (master().getChildComponent (0), &master().background);
    EXPECT_EQ (master().titleLabel.getText(), "MASTER");
    EXPECT_EQ (master().titleLabel.getProperties()["bgcolor"].toString(), "ff767676");
    EXPECT_EQ (master().titleColour.getARGB(), 0xff767676u);

    EXPECT_EQ (master().gainKnobs[0].getName(), "In");
    EXPECT_EQ (master().gainKnobs[0].getTooltip(), "Controls the input gain");
    EXPECT_EQ (master().gainKnobs[1].getName(), "Out");
    EXPECT_EQ (master().gainKnobs[1].getTooltip(), "Controls the output gain");

    for (auto& knob : master().gainKnobs)
    {
        EXPECT_NE (dynamic_cast<KwCLAF_MasterKnob*> (&knob.getLookAndFeel()), nullptr) << knob.getName();
        EXPECT_TRUE (static_cast<bool> (knob.getProperties()["iscenter"]));
        EXPECT_DOUBLE_EQ (static_cast<double> (knob.getProperties()["fontsize"]), 1.6);
    }

    // The angles are 1.25 and 2.75 times pi, a sweep of 270 degrees. JUCE measures clockwise from
    // the top, so the knob runs from lower left over the top to lower right.
    const auto rotary = master().gainKnobs[0].getRotaryParameters();
    EXPECT_FLOAT_EQ (rotary.startAngleRadians, 3.9269910f);
    EXPECT_FLOAT_EQ (rotary.endAngleRadians, 8.6393805f);
    EXPECT_TRUE (rotary.stopAtEnd);

    EXPECT_EQ (master().lockButton.getTooltip(),
               "Locks master In/Out knobs, if locked they will not be affected by a preset changes");
    EXPECT_EQ (master().lockButton.getProperties()["svgname"].toString(), "lock");
    EXPECT_TRUE (master().lockButton.getClickingTogglesState());
}

TEST_F (MasterPanelTest, BackgroundDrawsTheFaceAndTheTitleBand)
{
    const auto& bg = master().background;
    EXPECT_EQ (bg.getPiece (0).getFill().colour.getARGB(), 0xff4e4e4eu);
    EXPECT_EQ (bg.getPiece (1).getFill().colour.getARGB(), 0xff767676u);
    EXPECT_TRUE (bg.getPiece (2).getPath().isEmpty());
    EXPECT_TRUE (bg.getPiece (3).getPath().isEmpty());

    // The face starts 1 + t in from the sides (t = 315 x 0.007).
    const auto face = bg.getPiece (0).getPath().getBounds();
    // t = 315 x 0.007 = 2.205, so the left edge is 1 + 2.205 = 3.205, and the width 85 - 2 x 3.205
    // = 78.59. The top edge starts from 1.5 instead: 1.5 + 2.205 = 3.705.
    EXPECT_NEAR (face.getX(), 3.205f, 1.0e-3f);
    EXPECT_NEAR (face.getY(), 3.705f, 1.0e-3f);
    EXPECT_NEAR (face.getWidth(), 78.59f, 1.0e-3f);

    // Title band and frame are painted; the body inside the frame is the face.
    const auto image = master().createComponentSnapshot (master().getLocalBounds(), true, 1.0f);
    EXPECT_EQ (image.getPixelAt (6, 15).getARGB(), 0xff767676u) << "title band beside the title";
    EXPECT_EQ (image.getPixelAt (42, 150).getARGB(), 0xff4e4e4eu) << "face";
    EXPECT_EQ (image.getPixelAt (1, 150).getARGB(), 0xff202020u) << "panel colour";

    // The frame line is lighter than the face on both sides of it.
    const auto frame = image.getPixelAt (3, 150).getBrightness();
    EXPECT_GT (frame, image.getPixelAt (42, 150).getBrightness());
    EXPECT_GT (frame, image.getPixelAt (1, 150).getBrightness());
}

TEST_F (MasterPanelTest, KnobsDriveTheMasterGains)
{
    // The synchronous notification runs the knob's listeners inside the call, so the parameter can
    // be read on the next line without a message loop.
    master().gainKnobs[0].setValue (0.75, juce::sendNotificationSync);
    master().gainKnobs[1].setValue (0.25, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (masterIn(), 0.75f);
    EXPECT_FLOAT_EQ (masterOut(), 0.25f);

    // And the knobs follow the parameters.
    processor.setParameterValue (5, 0.1f);
    // The other direction takes a detour through the message loop, so the knob shows the new value
    // only after messages have been delivered.
    MessagePump::run (50);
    EXPECT_NEAR (master().gainKnobs[0].getValue(), 0.1, 1.0e-6);

    master().resetGains();
    // The gains were 0.1 and 0.25 before, so both values really have to move to reach 0.5.
    EXPECT_FLOAT_EQ (masterIn(), 0.5f);
    EXPECT_FLOAT_EQ (masterOut(), 0.5f);
}

TEST_F (MasterPanelTest, LockKeepsTheGainsWhenAPresetLoads)
{
    auto element = juce::parseXML (presetWithGains (0.9f, 0.1f));
    ASSERT_NE (element, nullptr);

    // The knobs' 0.3 and 0.7 differ from the preset's 0.9 and 0.1, so each later check tells which
    // side won.
    master().gainKnobs[0].setValue (0.3, juce::sendNotificationSync);
    master().gainKnobs[1].setValue (0.7, juce::sendNotificationSync);

    processor.undoManager.beginNewTransaction();
    master().lockButton.setToggleState (true, juce::sendNotificationSync);
    // The button writes its state to the tree, which is where the lock is kept with the rest of
    // the state.
    EXPECT_EQ (static_cast<double> (processor.maintree["lock"]), 1.0);

    processor.applyStateXml (element.get(), "Locked");
    EXPECT_FLOAT_EQ (masterIn(), 0.3f);
    EXPECT_FLOAT_EQ (masterOut(), 0.7f);
    EXPECT_TRUE (master().lockButton.getToggleState()); // the preset's "lock" does not count

    master().lockButton.setToggleState (false, juce::sendNotificationSync);
    // The same element is applied a second time; only the lock has changed, so it alone decides
    // whether the gains are taken over.
    processor.applyStateXml (element.get(), "Unlocked");
    EXPECT_FLOAT_EQ (masterIn(), 0.9f);
    EXPECT_FLOAT_EQ (masterOut(), 0.1f);
    MessagePump::run (50);
    EXPECT_NEAR (master().gainKnobs[0].getValue(), 0.9, 1.0e-6);
}

TEST_F (MasterPanelTest, LockIsAPadlock)
{
    auto& lock = master().lockButton;
    ASSERT_NE (dynamic_cast<KwCLAF_LockButton*> (&lock.getLookAndFeel()), nullptr);

    // 55 x 24: the padlock 17 px high in the middle, its keyhole and the inside of its shackle open.
    struct Probe
    {
        juce::Point<int> at;
        juce::uint32 off, on;
    };

    // Switching on swaps light and dark: a grey padlock on a dark button becomes a dark padlock on
    // a light one. The keyhole and the gap in the shackle show the button's body, so they change
    // along with it.
    const Probe probes[] = {
        { { 23, 15 }, 0xff808080, 0xff202020 }, // lock body
        { { 24, 9 }, 0xff808080, 0xff202020 },  // shackle
        { { 27, 14 }, 0xff303030, 0xffe0e0e0 }, // keyhole
        { { 27, 7 }, 0xff303030, 0xffe0e0e0 },  // inside the shackle
        { { 6, 12 }, 0xff303030, 0xffe0e0e0 },  // body of the button
    };

    for (const bool on : { false, true })
    {
        // Only the drawing is of interest here, so the button's listeners are not notified.
        lock.setToggleState (on, juce::dontSendNotification);
        const auto image = lock.createComponentSnapshot (lock.getLocalBounds(), true, 1.0f);
        for (const auto& p : probes)
            EXPECT_EQ (image.getPixelAt (p.at.x, p.at.y).getARGB(), on ? p.on : p.off) << p.at.toString() << (on ? " on" : " off");
    }
}

TEST_F (MasterPanelTest, TogglingTheLockIsUndoable)
{
    // With an empty history, canUndo() can only become true through the toggle below.
    processor.undoManager.clearUndoHistory();
    processor.undoManager.beginNewTransaction();
    master().lockButton.setToggleState (true, juce::sendNotificationSync);
    ASSERT_TRUE (processor.undoManager.canUndo());

    processor.undoManager.undo();
    EXPECT_EQ (static_cast<double> (processor.maintree["lock"]), 0.0);
    // The button follows the tree within undo(), without any messages being delivered in between.
    EXPECT_FALSE (master().lockButton.getToggleState());
}

TEST_F (MasterPanelTest, TitleAndTooltipStripInTheirLooks)
{
    EXPECT_NE (dynamic_cast<KwCLAF_Label*> (&master().titleLabel.getLookAndFeel()), nullptr);
    const auto title = master().titleLabel.createComponentSnapshot (master().titleLabel.getLocalBounds(), false);
    // A snapshot starts out transparent, so alpha 0 in the corner means that nothing was painted
    // there.
    EXPECT_EQ (title.getPixelAt (1, 1).getAlpha(), 0) << "the caption look draws no background";

    auto& strip = editor.getMainPanel()->tooltipStrip;
    EXPECT_NE (dynamic_cast<KwCLAF_InfoSvgLabel*> (&strip.infoLabel.getLookAndFeel()), nullptr);
    EXPECT_NE (dynamic_cast<KwCLAF_TooltipLabel*> (&strip.tipText.getLookAndFeel()), nullptr);

    // The info mark: a disc in the label's text colour at alpha 0xe6, away from its "i".
    const auto info = strip.infoLabel.createComponentSnapshot (strip.infoLabel.getLocalBounds(), false);
    const auto disc = info.getPixelAt (4, 8);
    EXPECT_EQ (disc.getAlpha(), 0xe6);
    // The image stores colours multiplied by their alpha; dividing it out again can shift a
    // channel by a step, hence the tolerance of 2.
    EXPECT_NEAR (disc.getRed(), 0xaf, 2);
    EXPECT_EQ (info.getPixelAt (8, 12).getAlpha(), 0) << "the stem of the i";
}

TEST (TooltipStrip, Layout)
{
    Corvel_TooltipPanel strip;
    // The strip is tried without an editor. Its children are placed relative to its own corner, so
    // the offset of 1, 553 does not appear in their bounds.
    strip.setBounds (1, 553, 953, 22);

    EXPECT_EQ (strip.infoLabel.getBounds(), juce::Rectangle<int> (2, 3, 17, 17));
    EXPECT_EQ (strip.tipText.getBounds(), juce::Rectangle<int> (31, 3, 648, 17));
    EXPECT_EQ (strip.tipText.getName(), "tooltip");
    EXPECT_EQ (strip.tipText.getJustificationType(), juce::Justification::centredLeft);
    EXPECT_EQ (strip.tipText.findColour (juce::Label::textColourId).getARGB(), 0xffd5d5d5u);
    EXPECT_EQ (strip.infoLabel.findColour (juce::Label::backgroundColourId).getARGB(), 0xff303030u);
}

TEST (TooltipStrip, ShowsTheTipOfTheComponentUnderTheMouse)
{
    TooltipComponent tip;

    juce::Slider knob;
    knob.setTooltip ("Controls the input gain");
    juce::TextButton silent;
    juce::Component plain;

    tip.showTipFor (&knob);
    EXPECT_EQ (tip.getText(), "Controls the input gain");

    // Over a control without a tip, a component that is no tooltip client, or nothing: empty.
    for (juce::Component* other : { static_cast<juce::Component*> (&silent), &plain, static_cast<juce::Component*> (nullptr) })
    {
        // The knob's tip is shown first in each round, so an empty text proves that the old tip
        // was cleared and not merely that none had been set.
        tip.showTipFor (&knob);
        tip.showTipFor (other);
        EXPECT_TRUE (tip.getText().isEmpty());
    }

    // Behind a modal window, a tip is not shown.
    juce::Component modal;
    // The knob is not a child of the modal component, so it counts as blocked until the modal
    // state ends. After that the same call returns its tip again.
    modal.enterModalState (false);
    EXPECT_TRUE (tip.getTipFor (&knob).isEmpty());
    modal.exitModalState (0);
    EXPECT_EQ (tip.getTipFor (&knob), "Controls the input gain");
}
