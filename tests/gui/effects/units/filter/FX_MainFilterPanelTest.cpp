/*
 * Checks how a main-filter unit ties its controls to two stores: host parameters such as A0_a0 and
 * A0_e0, and the A0_ child of the processor's fxmain tree. Most cases share a fixture that puts
 * the panel into a live editor, attaches it and settles its power state before the test body runs.
 * An edit then goes in on one side, through a control, a parameter or a preset, and the result is
 * read on the other, usually after pumping the message queue. The last case leaves the editor out
 * to show which bindings depend on it.
 */
#include "gui/effects/units/filter/FX_MainFilterPanel.h"
#include "base/StateXmlReader.h"
#include "tests/support/DecimalCommaLocale.h"
#include "tests/support/EditorProbe.h"
#include "tests/support/MessagePump.h"
#include "tests/support/PropertyWriteLog.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestStateBinder.h"

#include <gtest/gtest.h>

namespace
{
/** A processor with its editor, and a main-filter unit inside the editor's main panel attached
    to the processor's effect tree, as the rack would hold it. */
struct EditorWithMainFilter
{
    // The panel joins the editor's main panel before it is attached, because attaching without an
    // editor binds no host parameters, as the last test shows. The power update is then run by
    // hand so that tests need not wait for it.
    EditorWithMainFilter()
    {
        editor.getMainPanel()->addAndMakeVisible (panel);
        // The layout test's numbers rest on this size: the type column starts at 21 + 5 + 6 = 32,
        // and 103 - 32 - 11 leaves its width of 60, 171 - 2 * 11 its height of 149.
        panel.setSize (103, 171);
        panel.attachToState (processor.fxmain, &stateBinder);
        panel.deferredUpdatePowerState();
    }

    // Adding by reference gives the main panel no ownership, so the unit is taken out again before
    // the members are destroyed.
    ~EditorWithMainFilter() { editor.getMainPanel()->removeChildComponent (&panel); }

    float parameter (const char* id) const { return processor.state.getRawParameterValue (id)->load(); }

    // Takes the value in the parameter's own range, such as a filter type of 2, and normalises it
    // because setValueNotifyingHost expects 0 to 1. The id must name an existing parameter, as the
    // pointer is used unchecked.
    void setParameter (const char* id, float value)
    {
        auto* p = processor.state.getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (value));
    }

    // The order of these members matters: the binder and editor are built from the processor, and
    // the panel gets the address of its fxData. Destruction runs in reverse, so the processor goes
    // last.
    KWCorvelAudioProcessor processor;
    StateBinder stateBinder = makeStateBinder (processor);
    EditorProbe editor { processor };
    FX_MainFilterPanel panel { 0, &processor.fxData };
};

// The set-up is a separate struct so that the preset tests can also create a second, independent
// instance inside a test body.
class MainFilterPanelTest : public testing::Test,
                            public EditorWithMainFilter
{
};

/** Counts the changes and gestures that reach a host parameter. */
struct HostWrites : juce::AudioProcessorParameter::Listener
{
    explicit HostWrites (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
    ~HostWrites() override { parameter.removeListener (this); }

    void parameterValueChanged (int, float) override { ++changes; }
    // Adds only the start of a gesture, so one complete click counts as 1 and not 2.
    void parameterGestureChanged (int, bool starting) override { starts += starting ? 1 : 0; }

    juce::AudioProcessorParameter& parameter;
    int changes = 0, starts = 0;
};

bool menuHasItem (const juce::PopupMenu& menu, const juce::String& text)
{
    // The second argument makes the iterator descend into submenus too.
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        if (it.getItem().text == text)
            return true;
    return false;
}
} // namespace

TEST_F (MainFilterPanelTest, ItIsTheDarkStripUnitThatCannotBeDeleted)
{
    EXPECT_EQ (panel.titleLabel.getProperties()["bgcolor"].toString(), "ff353535");
    EXPECT_EQ (panel.unitColour, juce::Colour (0xff353535));
    EXPECT_TRUE (panel.typeButton.isVertical());
    EXPECT_EQ (panel.typeButton.getNumPositions(), 6);
    EXPECT_TRUE (panel.isPermanent);
    EXPECT_FALSE (menuHasItem (panel.createUnitMenu(), "Delete This Module"));
    // Finding this entry shows that the Delete entry is missing from a filled menu, not from an
    // empty one.
    EXPECT_TRUE (menuHasItem (panel.createUnitMenu(), "Initialize"));

    // The type column sits inside the content area: strip 21, margin 5, inset 6.
    EXPECT_EQ (panel.typeButton.getBounds(), juce::Rectangle<int> (32, 11, 60, 149));
}

TEST_F (MainFilterPanelTest, InitializeWritesOnlyTheUnitsPowerMinimiseAndChainKeys)
{
    auto unit = processor.fxmain.getChildWithName ("A0_");
    // ValueTree equality compares the shared node and not its contents, so this proves that the
    // panel works on the processor's own child.
    ASSERT_EQ (unit, panel.unitTree);
    unit.setProperty ("A0_0", 3.0, nullptr);
    setParameter ("A0_a0", 0.0f);
    setParameter ("A0_e0", 1.0f);
    processor.undoManager.clearUndoHistory();

    // The log starts after the set-up writes, so its keys, compared in order, come from the reset
    // alone.
    PropertyWriteLog log (unit);
    panel.resetToDefaults();

    EXPECT_EQ (log.keys, (juce::StringArray { "A0_a0", "A0_z0", "A0_b0" }));
    for (const auto& [key, value] : { std::pair { "A0_a0", 1.0 }, std::pair { "A0_z0", 0.0 }, std::pair { "A0_b0", 0.0 } })
        EXPECT_EQ (static_cast<double> (unit[key]), value) << key;
    EXPECT_EQ (static_cast<double> (unit["A0_0"]), 3.0);
    // The tree key and the host parameter share the name A0_a0 but are separate: the reset put 1.0
    // in the tree, while the parameter keeps the 0.0 set above.
    EXPECT_EQ (parameter ("A0_a0"), 0.0f);
    EXPECT_EQ (parameter ("A0_e0"), 1.0f);
    EXPECT_FALSE (processor.undoManager.canUndo());
}

TEST_F (MainFilterPanelTest, TheHostPowerSwitchesTheTypeSelectorAndLaneSlot)
{
    EXPECT_TRUE (panel.powerButton.getToggleState());

    // The unit starts powered, so going off first makes both passes a real change.
    for (const bool on : { false, true })
    {
        setParameter ("A0_a0", on ? 1.0f : 0.0f);
        MessagePump::deliverPending();

        EXPECT_EQ (panel.powerButton.getToggleState(), on);
        EXPECT_EQ (panel.typeButton.isEnabled(), on);
        EXPECT_EQ (panel.ctrlSeqTarget.isEnabled(), on);
        // Power has to stay enabled while the unit is off, or a click could not switch it on
        // again.
        EXPECT_TRUE (panel.powerButton.isEnabled());
        EXPECT_TRUE (panel.minimiseButton.isEnabled());
    }

    // And the other way round: the unit's Power click reaches the host parameter.
    panel.powerButton.setToggleState (false, juce::sendNotificationSync);
    EXPECT_EQ (parameter ("A0_a0"), 0.0f);
    EXPECT_FALSE (panel.typeButton.isEnabled());
}

TEST_F (MainFilterPanelTest, ASecondAttachLeavesEachControlBoundOnce)
{
    panel.attachToState (processor.fxmain, &stateBinder);
    // The fixture has attached once already; a single child means the second attach reused the A0_
    // node instead of adding another.
    EXPECT_EQ (processor.fxmain.getNumChildren(), 1);

    HostWrites power (*processor.state.getParameter ("A0_a0"));
    HostWrites type (*processor.state.getParameter ("A0_e0"));

    // Each edit reaches the host once, and the host still reaches both controls.
    panel.powerButton.setToggleState (false, juce::sendNotificationSync);
    panel.typeButton.selectIndex (1.0f);
    MessagePump::deliverPending();
    EXPECT_EQ (parameter ("A0_a0"), 0.0f);
    EXPECT_EQ (parameter ("A0_e0"), 1.0f);
    // A binding left over from the first attach could show up here as a second gesture or change.
    EXPECT_EQ (power.starts, 1);
    EXPECT_EQ (power.changes, 1);
    EXPECT_EQ (type.changes, 1);

    setParameter ("A0_a0", 1.0f);
    setParameter ("A0_e0", 2.0f);
    MessagePump::runUntil ([this] { return panel.typeButton.getCurrentIndex() == 2; }, 2000);
    EXPECT_TRUE (panel.powerButton.getToggleState());
    EXPECT_EQ (panel.typeButton.getCurrentIndex(), 2);
}

TEST_F (MainFilterPanelTest, AUnitPresetCarriesTheWholeFilterSectionAndLoadsIntoAnotherInstance)
{
    setParameter ("A0_e0", 1.0f);
    setParameter ("A1_c0", 0.7f);
    setParameter ("A2_e0", 0.3f);
    MessagePump::deliverPending();

    const auto xml = panel.createUnitPreset ("P1");
    EXPECT_EQ (xml.getTagName(), "Preset");
    EXPECT_EQ (xml.getStringAttribute ("presetname"), "P1");
    EXPECT_EQ (xml.getIntAttribute ("A0_e0"), 1);
    for (const char* page : { "svf", "bp3", "dual", "xover", "formant", "reso" })
        EXPECT_NE (xml.getChildByName (page), nullptr) << page;
    // The unit tree's own keys are not part of it.
    EXPECT_FALSE (xml.hasAttribute ("_0"));

    // This instance has its own processor and starts at type 0, so the 1 read after loading must
    // have come through the XML.
    EditorWithMainFilter other;
    EXPECT_EQ (other.parameter ("A0_e0"), 0.0f);
    // fromXml makes string properties of the attributes, so loading has to parse numbers again;
    // the fractions get a tolerance for that, the type index none.
    other.panel.applyUnitPreset (juce::ValueTree::fromXml (xml));
    MessagePump::deliverPending();

    EXPECT_EQ (other.parameter ("A0_e0"), 1.0f);
    EXPECT_NEAR (other.parameter ("A1_c0"), 0.7f, 1.0e-6f);
    EXPECT_NEAR (other.parameter ("A2_e0"), 0.3f, 1.0e-6f);
}

TEST_F (MainFilterPanelTest, AFilterPresetWrittenUnderADecimalCommaLoadsItsFractions)
{
    setParameter ("A0_e0", 1.0f);
    setParameter ("A1_c0", 0.7f);
    setParameter ("A2_e0", 0.3f);
    MessagePump::deliverPending();

    // The text the filter preset writer made under a decimal-comma C++ global locale.
    juce::ValueTree preset ("Preset");
    // The tree is filled before the locale changes, because the numbers only become text in
    // createXml.
    processor.writeFilterPresetTree (preset);
    std::unique_ptr<juce::XmlElement> written;
    {
        KW_SWITCH_TO_DECIMAL_COMMA (locale);
        written = preset.createXml();
    }
    // The 0.7 setting itself went out with a decimal comma (the text of no other setting counts).
    const auto* svf = written->getChildByName ("svf");
    ASSERT_NE (svf, nullptr) << written->toString();
    const auto cutoffText = svf->getStringAttribute ("A1_c0");
    // Without a comma in the text the load below would prove nothing, so the test stops here.
    ASSERT_TRUE (cutoffText.startsWith ("0,")) << cutoffText;
    // Text that cannot be parsed becomes -1.0 and fails the comparison.
    EXPECT_NEAR (StateXmlReader::numberFromText (cutoffText.replaceCharacter (',', '.')).value_or (-1.0), 0.7, 1.0e-6)
        << cutoffText;

    EditorWithMainFilter other;
    other.panel.applyUnitPreset (juce::ValueTree::fromXml (*written));
    MessagePump::deliverPending();

    EXPECT_EQ (other.parameter ("A0_e0"), 1.0f);
    EXPECT_NEAR (other.parameter ("A1_c0"), 0.7f, 1.0e-6f);
    EXPECT_NEAR (other.parameter ("A2_e0"), 0.3f, 1.0e-6f);
}

TEST (MainFilterPanelAlone, WithoutAnEditorNothingBindsAndNoPresetIsWritten)
{
    KWCorvelAudioProcessor processor;
    StateBinder stateBinder = makeStateBinder (processor);
    FX_MainFilterPanel panel (0, &processor.fxData);
    panel.setSize (103, 171);
    panel.attachToState (processor.fxmain, &stateBinder);

    // Lane and Minimize still bind to the unit tree.
    const auto unit = processor.fxmain.getChildWithName ("A0_");
    EXPECT_EQ (unit, panel.unitTree);
    EXPECT_TRUE (unit.hasProperty ("A0_0"));
    EXPECT_TRUE (unit.hasProperty ("A0_z0"));
    // Clicks the third type button; the queue is pumped before reading, so a late write to the
    // parameter would be caught as well.
    panel.typeButton.getButton (2).setToggleState (true, juce::sendNotificationSync);
    MessagePump::deliverPending();
    EXPECT_EQ (processor.state.getRawParameterValue ("A0_e0")->load(), 0.0f);

    // No preset to write: the unit menu's save refuses it and leaves no file.
    const auto preset = panel.createUnitPreset ("P1");
    // An empty tag name is how the panel signals that there is no preset, and the writer below
    // returns false for it.
    EXPECT_TRUE (preset.getTagName().isEmpty());
    TempFolder folder ("mainfilter");
    const auto file = folder.root.getChildFile ("P1.fxmfilter");
    EXPECT_FALSE (KwRackUnitPanelBase::writeUnitPresetElement (file, preset));
    EXPECT_FALSE (file.exists());

    // Nothing to load into either.
    juce::ValueTree loaded ("Preset");
    loaded.setProperty ("A0_e0", 3, nullptr);
    panel.applyUnitPreset (loaded);
    EXPECT_EQ (processor.state.getRawParameterValue ("A0_e0")->load(), 0.0f);
}
