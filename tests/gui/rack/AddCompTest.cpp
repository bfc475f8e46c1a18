#include "gui/rack/ModAddMenuContent2.h"
#include "tests/gui/modulation/ModRackFixture.h"
#include "tests/support/MouseEvents.h"

namespace
{
using AddMenuTest = ModRackFixture;

} // namespace

TEST_F (AddMenuTest, OffersTheFiveKindsWithUnitsInTheRackDisabled)
{
    load ("MOD:10 20 30 40 50 60 70 80");

    ModAddMenuContent2 menu (334, 288, juce::Colours::white, content.getInsertSlot (0), content.getAvailableUnits());
    menu.setSize (334, 288);

    int shownButtons = 0;
    for (int unit = 0; unit < ModAddMenuContent2::numButtons; ++unit)
    {
        auto& button = menu.buttons[static_cast<size_t> (unit)];
        if (button.getParentComponent() == nullptr)
            continue;

        ++shownButtons;
        EXPECT_EQ (button.isEnabled(), unit >= 8) << unit;
        EXPECT_TRUE (menu.getLocalBounds().contains (button.getBounds())) << unit;
    }

    // LFO 1-8, 2-D LFO 1-4, random 1-4, envelope follower 1-4, XY 1-4.
    EXPECT_EQ (shownButtons, 24);
    EXPECT_EQ (menu.buttons[32].getButtonText(), "1");
    EXPECT_EQ (menu.buttons[7].getButtonText(), "8");

    // Captions in the kind colour brightened by 0.3; buttons darkened by 1.1 and framed in it.
    const juce::uint32 captionColours[] { 0xff3abc84, 0xffb5d076, 0xfff9cf3a, 0xffd45c7c, 0xfff9b8b3 };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (menu.labels[static_cast<size_t> (i)].findColour (juce::Label::textColourId).getARGB(), captionColours[i]) << i;
    EXPECT_EQ (menu.buttons[0].findColour (juce::TextButton::buttonColourId).getARGB(), 0xff00502d);
    EXPECT_EQ (menu.buttons[0].getProperties()["outlinecolor"].toString(), "ff00a960");

    // Five columns fill the menu: the other kinds' captions lie past its right edge.
    for (int i = 0; i < ModAddMenuContent2::numKinds; ++i)
        EXPECT_EQ (menu.labels[static_cast<size_t> (i)].getRight() <= 334, i < 5) << i;
}

TEST_F (AddMenuTest, HoverLightensTheSlotAndTheDefaultLookReturnsWhenTheEditorCloses)
{
    load ("");
    auto* slot = content.getInsertSlot (0);
    ASSERT_NE (slot, nullptr);
    slot->mouseEnter (makeLeftClick (*slot, { 2.0f, 2.0f }));
    EXPECT_TRUE (slot->isHovered());
    slot->mouseExit (makeLeftClick (*slot, { 2.0f, 2.0f }));
    EXPECT_FALSE (slot->isHovered());

    EXPECT_NE (dynamic_cast<KwCLAF_PopupMenu2*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);

    // A rebuild after a load keeps that look: the default never falls back in between.
    const juce::WeakReference<juce::LookAndFeel> look (&juce::LookAndFeel::getDefaultLookAndFeel());
    load ("MOD:10 90");
    EXPECT_NE (look.get(), nullptr);
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), look.get());
}

TEST (AddMenuLook, TheDefaultBeforeTheFirstEditorReturnsWhenTheLastCloses)
{
    juce::LookAndFeel_V4 hostLook;
    juce::LookAndFeel::setDefaultLookAndFeel (&hostLook);

    {
        KWCorvelAudioProcessor processor;
        auto first = std::make_unique<EditorProbe> (processor);
        auto second = std::make_unique<EditorProbe> (processor);
        first->getMainPanel()->modRack.content.rebuildFromState();
        second->getMainPanel()->modRack.content.rebuildFromState();
        EXPECT_NE (dynamic_cast<KwCLAF_PopupMenu2*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);

        first.reset();
        EXPECT_NE (dynamic_cast<KwCLAF_PopupMenu2*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
        second.reset();
    }

    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &hostLook);
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}
