// The knobs on screen: a gallery of every knob look in its states inside an open editor, the
// hover frames under a real mouse position, and the source menu of a slot opened by a right
// click and answered from the keyboard. Pictures go to TestArtefacts::folder().

#include "gui/look/knobs/KwCLAF_BpKnob.h"
#include "gui/look/knobs/KwCLAF_FlatKnob.h"
#include "gui/look/knobs/KwCLAF_MacroKnob.h"
#include "gui/look/knobs/KwCLAF_MasterKnob.h"
#include "gui/look/knobs/KwCLAF_NormKnob.h"
#include "gui/controls/KwModulatableKnob.h"
#include "gui/controls/PairOfModKnobs.h"
#include "tests/support/OnScreenEditor.h"
#include "tests/support/TestArtefacts.h"

#include <gtest/gtest.h>

namespace
{
/** The open editor of a processor whose rack holds LFO 1, random 1, envelope follower 1, XY 1,
    shaper 1, macro 1 and the second XY pad. */
class EditorWithRack : public OnScreenEditor
{
protected:
    // Writes the seven-unit rack chain straight into the processor's modulation tree. The null
    // undo manager keeps the write out of any undo history. SetUp then waits for the units that
    // the chain asks for.
    void prepareProcessor() override
    {
        processor.modmain.setProperty ("M_Z0_b0", "MOD:10 90 130 170 180 290 410", nullptr);
    }

    // The base set-up runs first, then messages are pumped for up to 3 s until the processor
    // reports a unit for source 40. The tests drop sources by name and count items in the source
    // menu, so they need the rack filled before they start.
    void SetUp() override
    {
        OnScreenEditor::SetUp();
        ASSERT_TRUE (MessagePump::runUntil ([this] { return processor.hasUnitForSource (40); }, 3000));
    }
};

/** A plain rotary slider as the panels build one: range 0..1 over the knobs' track. */
void makeRotary (juce::Slider& slider, const juce::String& name, juce::LookAndFeel& look, double value)
{
    slider.setName (name);
    // The slider refers to the look without owning it. The look has to outlive the slider or be
    // taken off first, which the destructors of both structs below do.
    slider.setLookAndFeel (&look);
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    // The last argument makes a drag stop at either end of the track instead of wrapping from one
    // end to the other.
    slider.setRotaryParameters (KnobLook::trackStartAngle, KnobLook::trackEndAngle, true);
    slider.setRange (0.0, 1.0);
    slider.setValue (value);
}

/** Every knob kind in its states, styled as the panels style them. */
struct KnobGallery : KwGuiBase
{
    // Builds the controls in their resting states only. Sources, amounts and the disabled state
    // are added by the test, because they need slots that are already bound to the tree.
    KnobGallery (StateBinder& binder)
    {
        // The look goes on the knob's inner slider, not on the knob itself, so the destructor has
        // to clear it there too.
        const auto styleKnob = [this] (KwModulatableKnob& knob, const char* name, juce::LookAndFeel& look)
        {
            addAndMakeVisible (knob);
            knob.slider.setName (name);
            knob.slider.setLookAndFeel (&look);
            knob.setKnobColour (palette->colours[22]);
            knob.setModColours (juce::Colour (0xff909090));
            knob.slider.setColour (juce::Slider::textBoxBackgroundColourId, palette->colours[7]);
            knob.slider.setColour (juce::Slider::thumbColourId, juce::Colour (0xff8a8a8a));
            knob.slider.setColour (juce::Slider::textBoxTextColourId, palette->colours[20]);
        };

        // The order of the names fixes what each index means further down: 1 is Pan, 3 is Drive, 4
        // is Morph and 5 is the macro knob, the one that gets the macro look.
        const char* names[] = { "Cutoff", "Pan", "----", "Drive", "Morph", "Macro 1" };
        for (int i = 0; i < 6; ++i)
        {
            // Both arms are cast to the base class because the two looks are different types, and
            // a conditional expression needs one common type.
            styleKnob (knobs[static_cast<size_t> (i)], names[i], i == 5 ? static_cast<juce::LookAndFeel&> (*macroLook)
                                                                         : static_cast<juce::LookAndFeel&> (*normLook));
            // Each knob gets a key of its own, from G_A0_a for the first to G_A5_a for the last.
            // With a shared key they would all be bound to the same value in the tree.
            knobs[static_cast<size_t> (i)].bindToState (tree, &binder, "G_A" + juce::String (i) + "_a", 0.5f, { 0.0, 1.0 });
        }

        knobs[1].setCentreMode (0.5, 0.01);
        knobs[4].modSlotsBeside = true;
        knobs[5].slider.setColour (juce::Slider::backgroundColourId, palette->colours[22]);
        knobs[5].slider.setColour (juce::Slider::thumbColourId, juce::Colour (0xffdddddd));

        addAndMakeVisible (flat);
        makeRotary (flat, "Flat", *flatLook, 0.3);
        flat.setColour (juce::Slider::backgroundColourId, palette->colours[4]);
        flat.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xffd0d0d0));
        flat.setColour (juce::Slider::thumbColourId, juce::Colour (0xffe0e0e0));
        flat.setColour (juce::Slider::textBoxTextColourId, palette->colours[20]);

        // Two gain knobs at different values, 0.5 and 0.72, so that the picture shows one in the
        // middle and one turned past it.
        const char* gainNames[] = { "In", "Out" };
        for (int i = 0; i < 2; ++i)
        {
            auto& gain = gains[static_cast<size_t> (i)];
            addAndMakeVisible (gain);
            makeRotary (gain, gainNames[i], *masterLook, i == 0 ? 0.5 : 0.72);
            gain.getProperties().set ("iscenter", true);
            gain.getProperties().set ("fontsize", 1.6);
            gain.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff000000));
            gain.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffc0c0c0));
            gain.setColour (juce::Slider::thumbColourId, juce::Colour (0xffb0b0b0));
        }

        const char* bpNames[] = { "BP1", "BP2" };
        for (int i = 0; i < 2; ++i)
        {
            auto& bp = bands[static_cast<size_t> (i)];
            addAndMakeVisible (bp);
            makeRotary (bp, bpNames[i], *bpLook, i == 0 ? 0.25 : 0.8);
            bp.textFromValueFunction = percentValueText;
            bp.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff8a8a8a));
            bp.setColour (juce::Slider::textBoxTextColourId, palette->colours[20]);
        }
        // The band knobs are plain sliders without modulation slots, so the modulation is written
        // by hand as properties, with the colour as an ARGB hex string. Only the second one gets
        // it, which puts a modulated and an unmodulated knob side by side.
        bands[1].getProperties().set ("Mod1", 0.6);
        bands[1].getProperties().set ("mod1trkcolor", "ff00a960");

        addAndMakeVisible (pair);
        pair.bindToState (tree, &binder, "G_P0_a");
    }

    // Takes the looks off before the members are destroyed, since JUCE asserts when a look dies
    // while a component still refers to it. The pair is in neither loop because the constructor
    // gives it no look. A slider added to the gallery with a look belongs in one of these loops.
    ~KnobGallery() override
    {
        for (auto& knob : knobs)
            knob.slider.setLookAndFeel (nullptr);
        for (auto* s : std::initializer_list<juce::Slider*> { &flat, &gains[0], &gains[1], &bands[0], &bands[1] })
            s->setLookAndFeel (nullptr);
    }

    void paint (juce::Graphics& g) override { g.fillAll (palette->colours[0]); }

    // Fixed places inside the 955 by 280 area that the test sets: the rightmost control ends at
    // 820 + 59 = 879 and the lowest at 150 + 100 = 250. Morph gets a wider and lower place than
    // its neighbours, 90 by 60 instead of 80 by 100, because it is the knob with modSlotsBeside
    // set.
    void resized() override
    {
        knobs[0].setBounds (20, 20, 80, 100);
        knobs[1].setBounds (120, 20, 80, 100);
        knobs[2].setBounds (220, 20, 80, 100);
        knobs[3].setBounds (320, 20, 80, 100);
        knobs[4].setBounds (420, 40, 90, 60);
        knobs[5].setBounds (540, 20, 80, 100);
        flat.setBounds (650, 30, 60, 70);
        gains[0].setBounds (740, 30, 59, 64);
        gains[1].setBounds (820, 30, 59, 64);
        bands[0].setBounds (20, 150, 80, 100);
        bands[1].setBounds (120, 150, 80, 100);
        pair.setBounds (220, 150, 24, 70);
    }

    // The looks are declared before the controls, so they are destroyed after them. Each is one
    // shared instance that lives as long as somebody holds a pointer to it.
    juce::SharedResourcePointer<KwCLAF_NormKnob> normLook;
    juce::SharedResourcePointer<KwCLAF_FlatKnob> flatLook;
    juce::SharedResourcePointer<KwCLAF_MasterKnob> masterLook;
    juce::SharedResourcePointer<KwCLAF_MacroKnob> macroLook;
    juce::SharedResourcePointer<KwCLAF_BpKnob> bpLook;

    // Stands in front of the knobs that are bound to it, so it also outlives them.
    juce::ValueTree tree { "gallery" };
    std::array<KwModulatableKnob, 6> knobs;
    juce::Slider flat;
    std::array<FxKnob, 2> gains;
    std::array<juce::Slider, 2> bands;
    PairOfModKnobs pair;
};

/** Large sliders, one per look, so that a hover frame covers whole pixels. */
struct HoverStage : juce::Component
{
    HoverStage()
    {
        // The order has to match the table of expected frames in the hover test, which pairs the
        // two by index. That test also relies on index 4 being the band-pass look.
        juce::LookAndFeel* looks[] = { &*normLook, &*flatLook, &*masterLook, &*macroLook, &*bpLook, &*modLook };
        for (size_t i = 0; i < sliders.size(); ++i)
        {
            auto& s = sliders[i];
            addAndMakeVisible (s);
            makeRotary (s, "Knob", *looks[i], 0.0);
            // A default colour is fully transparent, so a probed pixel stays at alpha 0 until a
            // frame is drawn there. The pure green and magenta make it plain which colour a frame
            // was derived from.
            s.setColour (juce::Slider::backgroundColourId, juce::Colour());
            s.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xff00ff00));
            s.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xffff00ff));
        }
    }

    ~HoverStage() override
    {
        for (auto& s : sliders)
            s.setLookAndFeel (nullptr);
    }

    void resized() override
    {
        // Five sliders of 204 by 214 stand 10 px apart, at x = 10, 224, 438, 652 and 866, so the
        // last ends at 1070 in a stage of 1090. The sixth sits below them. The point (1, 1) is
        // left free of sliders, and the test parks the pointer there.
        for (size_t i = 0; i < 5; ++i)
            sliders[i].setBounds (10 + static_cast<int> (i) * 214, 10, 204, 214);
        sliders[5].setBounds (10, 240, 102, 102);
    }

    juce::SharedResourcePointer<KwCLAF_NormKnob> normLook;
    juce::SharedResourcePointer<KwCLAF_FlatKnob> flatLook;
    juce::SharedResourcePointer<KwCLAF_MasterKnob> masterLook;
    juce::SharedResourcePointer<KwCLAF_MacroKnob> macroLook;
    juce::SharedResourcePointer<KwCLAF_BpKnob> bpLook;
    juce::SharedResourcePointer<KwCLAF_ModKnob> modLook;
    std::array<juce::Slider, 6> sliders;
};
} // namespace

TEST_F (EditorWithRack, KnobGallery)
{
    KnobGallery gallery (stateBinder);
    editor->getMainPanel()->addAndMakeVisible (gallery);
    gallery.setBounds (0, 0, 955, 280);

    // Sources as a user would drop them, and the amounts they would drag.
    const std::tuple<int, int, const char*, float> assignments[] = {
        { 0, 0, "LFO1", 0.7f },  { 0, 1, "XY1", -0.5f },   { 1, 0, "RND1", 0.4f }, { 3, 0, "ENV1", 0.8f },
        { 4, 0, "ENV1", 0.45f }, { 4, 1, "XY2", 0.3f },    { 5, 0, "SHAPER1", 1.0f },
    };
    // The drop is called directly with only a description, no source component and no position, so
    // no real drag is needed. The row { 0, 1, "XY1", -0.5f }, for example, puts XY1 on the second
    // slot of Cutoff with an amount of -0.5.
    for (const auto& [knob, slot, source, amount] : assignments)
    {
        gallery.knobs[static_cast<size_t> (knob)].getModSlot (slot).itemDropped ({ source, nullptr, {} });
        gallery.knobs[static_cast<size_t> (knob)].getModSlot (slot).setAmount (amount);
    }
    gallery.pair.getModSlot (0).itemDropped ({ "MACRO1", nullptr, {} });
    gallery.pair.getModSlot (0).setAmount (-0.6f);
    gallery.knobs[0].slider.setValue (0.35);
    // Drive is disabled after ENV1 was dropped on it, so the picture shows a slot that has a
    // source but is disabled.
    gallery.knobs[3].setEnabled (false);

    // The hover further down is set on the editor and has to show up in a slot, so the slots are
    // connected first.
    for (auto& knob : gallery.knobs)
        for (int slot = 0; slot < 2; ++slot)
            knob.getModSlot (slot).connectToEditorState();

    // The random source's handle is hovered: its slot blinks.
    editor->setHoveredModSource ("RND1", true);
    // Slot 0 of Pan is the one slot of the table that was given RND1.
    auto& blinking = gallery.knobs[1].getModSlot (0).getAmountSlider();
    // Waits for the lit half of the blink. The picture is taken right afterwards without pumping
    // messages, so no timer can switch the indicator off in between. A missing property reads as 0
    // here and keeps the wait going.
    ASSERT_TRUE (MessagePump::runUntil ([&] { return KnobLook::readInt (blinking, "indicator", 0) == 1; }, 2000));

    const auto image = gallery.createComponentSnapshot (gallery.getLocalBounds());
    ASSERT_TRUE (TestArtefacts::savePng (image, "knob-gallery.png"));
    ASSERT_TRUE (TestArtefacts::savePng (gallery.createComponentSnapshot (gallery.getLocalBounds(), true, 3.0f),
                                         "knob-gallery-x3.png"));

    // The XY ring on the Cutoff knob is bipolar: slot 2's properties say so, and it is drawn.
    EXPECT_TRUE (static_cast<bool> (gallery.knobs[0].slider.getProperties()["polindex2"]));
    // Slot indices count from 0 while the property names count from 1, so slot 0 with LFO1 is
    // polindex1 and slot 1 with XY1 is polindex2. A property that was never set would also read as
    // false.
    EXPECT_FALSE (static_cast<bool> (gallery.knobs[0].slider.getProperties()["polindex1"]));
    // The disabled knob's slots show the outlined add icon, not their sources.
    EXPECT_FALSE (gallery.knobs[3].getModSlot (0).isEnabled());
    editor->setHoveredModSource ("RND1", false);
}

TEST_F (EditorWithRack, RightClickOpensTheSourceMenuAndItsChoiceSetsTheSource)
{
    KwModulatableKnob knob;
    editor->getMainPanel()->addAndMakeVisible (knob);
    knob.setBounds (300, 300, 100, 60);
    // Bound to the processor's own filter tree rather than a private one, so the test can read the
    // chosen source back from the state.
    knob.bindToState (processor.filtermain, &stateBinder, "A0_c", 0.5f, { 0.0, 1.0 });
    auto& slot = knob.getModSlot (0);
    slot.connectToEditorState();

    // Menus close when the plug-in's windows lose the focus; there is no window manager to give it.
    editor->getPeer()->grabFocus();
    // The focus is granted through the window system and arrives some time after the request,
    // hence the wait.
    ASSERT_TRUE (MessagePump::runUntil ([this] { return editor->getPeer()->isFocused(); }, 3000));

    const auto centre = slot.getLocalBounds().getCentre();
    // Three events make one click: the pointer moves over the slot, the right button goes down,
    // and it comes up again.
    sendMouse (slot, centre);
    sendMouse (slot, centre, juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier));
    sendMouse (slot, centre);

    // The menu lives inside the editor, over the main panel.
    juce::Component* menuWindow = nullptr;
    // The menu is recognised by what it is not: a showing child of the editor, at least 105 px
    // wide, that is neither the main panel nor a KwBgComp. Another wide child shown straight in
    // the editor would need excluding here as well.
    ASSERT_TRUE (MessagePump::runUntil ([&]
    {
        for (auto* child : editor->getChildren())
            if (child != editor->getMainPanel() && child->isShowing() && child->getWidth() >= 105
                && dynamic_cast<KwBgComp*> (child) == nullptr)
                menuWindow = child;
        return menuWindow != nullptr;
    }, 3000));

    // Saved before any key is sent, because choosing an item closes the menu.
    ASSERT_TRUE (TestArtefacts::savePng (menuWindow->createComponentSnapshot (menuWindow->getLocalBounds()), "source-menu.png"));
    EXPECT_GE (menuWindow->getWidth(), 105) << "at least 0.11 of the main panel's width";

    // "Clear", LFO1, RND1, ENVF1, XY PAD X1, XY PAD Y1, ...: the fifth item is the first pad's X.
    for (int i = 0; i < 5; ++i)
        menuWindow->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    // With nothing highlighted, the first press of the down key lands on "Clear", so five presses
    // reach X1. The keys go straight to the menu window and not through the window system.
    menuWindow->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));

    // The choice reaches the slot through the message loop, so its source is polled for.
    ASSERT_TRUE (MessagePump::runUntil ([&] { return slot.getSource() == 17; }, 3000));
    // The slot's source is stored under the knob's key with the slot number added: A0_c and slot 1
    // give A0_c1.
    EXPECT_DOUBLE_EQ (static_cast<double> (processor.filtermain["A0_c1"]), 17.0);
    EXPECT_EQ (slot.getAmountSlider().getProperties()["modsrc"].toString(), "X1");
}

// Needs no processor or editor: the stage is a desktop window of its own. Each slider is pictured
// away from the pointer, under it, and under it while disabled, and one pixel is compared each
// time.
TEST (HoverFrames, DrawnOnlyUnderTheMouseAndOnlyWhenEnabled)
{
    ASSERT_TRUE (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr);

    HoverStage stage;
    stage.setBounds (20, 20, 1090, 352);
    stage.addToDesktop (0);
    stage.setVisible (true);
    ASSERT_TRUE (MessagePump::runUntil ([&stage] { return stage.isShowing(); }, 3000));

    // One row per slider of the stage, in the same order. The probe is in the slider's own
    // coordinates and lies on the spot where the frame is expected.
    struct Expected
    {
        const char* look;
        juce::Colour frame;
        juce::Point<int> probe;
    };

    // The frames of 204-pixel knobs are 2 px wide; the slot's brackets are stroked 1.5 px about x 0.5.
    const Expected expected[] = {
        { "normal", juce::Colour (0xff00ff00).withAlpha (0.9f), { 2, 6 } },
        { "flat", juce::Colour (0xff00ff00).withAlpha (0.9f), { 2, 6 } },
        { "master", juce::Colour (0xffcccccc), { 2, 6 } },
        { "macro", juce::Colour (0xffcccccc), { 2, 6 } },
        { "band-pass", juce::Colour (0xffcccccc), { 2, 6 } },
        { "slot", juce::Colour (0xffff00ff).darker (0.5f), { 0, 8 } },
    };

    // Starts out cleared and collects the hovered picture of each slider at its place on the
    // stage, since only one slider at a time can be under the pointer.
    juce::Image pictures (juce::Image::ARGB, stage.getWidth(), stage.getHeight(), true);
    juce::Graphics pictureGraphics (pictures);

    for (size_t i = 0; i < stage.sliders.size(); ++i)
    {
        auto& slider = stage.sliders[i];
        const auto& e = expected[i];

        // The pointer goes back to the free corner first, so the frame of the previous slider
        // cannot affect this one.
        sendMouse (stage, { 1, 1 });
        auto image = slider.createComponentSnapshot (slider.getLocalBounds());
        EXPECT_EQ (image.getPixelAt (e.probe.x, e.probe.y).getAlpha(), 0) << e.look << ": no frame away from the mouse";

        sendMouse (slider, slider.getLocalBounds().getCentre());
        ASSERT_TRUE (slider.isMouseOverOrDragging()) << e.look;
        image = slider.createComponentSnapshot (slider.getLocalBounds());
        const auto frame = image.getPixelAt (e.probe.x, e.probe.y);
        // A tolerance of 2 per channel is needed because the image stores colours multiplied by
        // their alpha. At an alpha of 0.9, converting them back can round a channel up or down.
        EXPECT_NEAR (frame.getAlpha(), e.frame.getAlpha(), 2) << e.look;
        EXPECT_NEAR (frame.getRed(), e.frame.getRed(), 2) << e.look;
        EXPECT_NEAR (frame.getGreen(), e.frame.getGreen(), 2) << e.look;
        EXPECT_NEAR (frame.getBlue(), e.frame.getBlue(), 2) << e.look;
        pictureGraphics.drawImageAt (image, slider.getX(), slider.getY());

        if (i == 4)
        {
            // The band-pass frame keeps to the dial, above the name strip.
            EXPECT_EQ (image.getPixelAt (2, slider.getHeight() - 4).getAlpha(), 0) << "no frame over the name strip";
        }

        // The pointer is still over the slider, so being disabled is the only thing that changed
        // between the two pictures. The test asks just for a different pixel, not for a particular
        // colour.
        slider.setEnabled (false);
        image = slider.createComponentSnapshot (slider.getLocalBounds());
        EXPECT_NE (image.getPixelAt (e.probe.x, e.probe.y).getARGB(), frame.getARGB()) << e.look << ": disabled";
        slider.setEnabled (true);
    }

    ASSERT_TRUE (TestArtefacts::savePng (pictures, "knob-hover-frames.png"));
    stage.removeFromDesktop();
}
