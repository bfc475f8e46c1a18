// The slider, number-box, label, tab, combo-box, scrollbar and menu looks on screen: a gallery of
// every look in its states inside an open editor (saved as drawn and three times larger), the
// hover states under a real mouse position, and one picture of each menu look opened inside the
// editor. Pictures go to TestArtefacts::folder().

#include "gui/look/sliders/KwCLAF_BarSlider.h"
#include "gui/look/buttons/KwCLAF_DiceButton.h"
#include "gui/look/menus/KwCLAF_GateSeqSizeMenu.h"
#include "gui/look/sliders/KwCLAF_HoriSlider.h"
#include "gui/look/sliders/KwCLAF_HoriSlider2.h"
#include "gui/look/labels/KwCLAF_InfoSvgLabel.h"
#include "gui/look/labels/KwCLAF_Label.h"
#include "gui/look/labels/KwCLAF_Label2.h"
#include "gui/look/sliders/KwCLAF_MSlider.h"
#include "gui/look/labels/KwCLAF_MenuLabel.h"
#include "gui/look/menus/KwCLAF_ModAssignMenu.h"
#include "gui/look/sliders/KwCLAF_Numbox.h"
#include "gui/look/menus/KwCLAF_PopupMenu.h"
#include "gui/look/menus/KwCLAF_PopupMenu2.h"
#include "gui/look/sliders/KwCLAF_RangeSlider.h"
#include "gui/look/sliders/KwCLAF_RangeSlider2.h"
#include "gui/look/sliders/KwCLAF_Scrollbar.h"
#include "gui/look/labels/KwCLAF_SvgLabel.h"
#include "gui/look/menus/KwCLAF_TabbedComp.h"
#include "gui/look/labels/KwCLAF_TooltipLabel.h"
#include "gui/look/labels/KwCLAF_VerticalLabel.h"
#include "gui/controls/KwModulatableKnob.h"
#include "gui/controls/RndButton.h"
#include "gui/shell/KwBgComp.h"
#include "tests/support/ButtonRoutineLook.h"
#include "tests/support/OnScreenEditor.h"
#include "tests/support/PictureChecks.h"
#include "tests/support/TestArtefacts.h"

#include <gtest/gtest.h>

namespace
{
/** Every look of the gallery once, as the panels colour them, in rows of their states. */
class LookGallery : public juce::Component
{
public:
    // Builds the controls group by group. The index of a control within its list decides its state
    // here and its place in resized(), so a change in order or number has to be made in both.
    LookGallery()
    {
        // Line sliders at the left end, the middle, the right end, and disabled.
        for (int i = 0; i < 8; ++i)
        {
            // Indices 0 to 3 take the bar look and 4 to 7 the circle look. Casting one arm to the
            // base class is enough, as the other then converts to it.
            auto& s = add (lineSliders, i < 4 ? static_cast<juce::LookAndFeel&> (*bar) : *circle);
            s.setSliderStyle (juce::Slider::LinearHorizontal);
            // The states repeat every four sliders, so indices 1 and 5 are the middle positions of
            // the two looks. The hover test uses exactly these two.
            s.setValue (std::array<double, 4> { 0.0, 0.5, 1.0, 0.6 }[static_cast<size_t> (i % 4)]);
            s.setEnabled (i % 4 != 3);
            s.setColour (juce::Slider::backgroundColourId, juce::Colour (0xff222222));
            s.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff555555));
            s.setColour (juce::Slider::thumbColourId, juce::Colour (0xffb0b0b0));
        }

        // Range sliders: box thumbs (enabled, together, disabled) and pointers (enabled, disabled).
        for (int i = 0; i < 5; ++i)
        {
            auto& s = add (rangeSliders, i < 3 ? static_cast<juce::LookAndFeel&> (*rangeBox) : *rangePointer);
            // The style has to come before the values, because JUCE asserts when a minimum and
            // maximum are set on a slider that does not have two or three values.
            s.setSliderStyle (juce::Slider::TwoValueHorizontal);
            // Index 1 puts both thumbs on 0.4 to show them lying together. The others span 0.2 to
            // 0.7.
            s.setMinAndMaxValues (i == 1 ? 0.4 : 0.2, i == 1 ? 0.4 : 0.7);
            s.setEnabled (i != 2 && i != 4);
            s.setColour (juce::Slider::backgroundColourId, juce::Colour (i < 3 ? 0xff1a1a1a : 0xff5a5a5a));
            s.setColour (juce::Slider::thumbColourId, juce::Colour (0xff915da3));
            s.setColour (juce::Slider::trackColourId, juce::Colour (0xffc0c0c0));
        }

        // Bar sliders at 0, 0.5, 1 and disabled.
        for (int i = 0; i < 4; ++i)
        {
            // These keep the rotary style that add() sets, so JUCE calls the look's rotary drawing
            // routine for them although they are drawn as bars. The number boxes below work the
            // same way.
            auto& s = add (barSliders, *barSlider);
            s.setValue (std::array<double, 4> { 0.0, 0.5, 1.0, 0.5 }[static_cast<size_t> (i)]);
            s.setEnabled (i != 3);
            s.setColour (juce::Slider::backgroundColourId, juce::Colour (0xff202020));
            s.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff4e4e4e));
            s.setColour (juce::Slider::trackColourId, juce::Colour (0xffeae1cf));
        }

        // Steps: every shape unipolar, every shape bipolar up and down, and the edge cases.
        for (int i = 0; i < 28; ++i)
        {
            // The column i % 7 is the shape and the row i / 7 is the state. Index 9, for example,
            // is row 1 and shape 2, a bipolar step at 0.85, which is above the middle.
            auto& s = add (steps, *multi);
            s.setSliderStyle (juce::Slider::LinearVertical);
            s.setColour (juce::Slider::thumbColourId, juce::Colour (0xff915da3));
            auto& p = s.getProperties();
            p.set ("bgcolor", "ff3c3c3c");
            p.set ("shape", i % 7);
            p.set ("output", 0.7);
            p.set ("gate", 1.0);
            const int row = i / 7;
            // Only rows 1 and 2 are bipolar. Their values 0.85 and 0.15 lie equally far above and
            // below the middle of the range.
            p.set ("biflag", row == 1 || row == 2 ? 1 : 0);
            s.setValue (row == 0 ? 0.8 : row == 1 ? 0.85 : row == 2 ? 0.15 : 0.6);
            if (row == 3)
            {
                // gate 0 alone and tied, output 0, the middle of a bipolar step, disabled, an unknown shape
                const int k = i % 7;
                // Row 3 overwrites what was set above, one edge case per column. Index 23 is
                // column 2, so it keeps shape 0 and gate 1 but gets an output of 0.
                p.set ("shape", k == 6 ? 9 : 0);
                p.set ("gate", k < 2 ? 0.0 : 1.0);
                p.set ("numconnect", k == 1 ? 1.0 : 0.0);
                p.set ("output", k == 2 ? 0.0 : 0.7);
                // Row 3 starts out unipolar, so column 3 needs the flag as well as the value 0.5
                // to become the middle of a bipolar step.
                p.set ("biflag", k == 3 ? 1 : 0);
                if (k == 3)
                    s.setValue (0.5);
                s.setEnabled (k != 4);
            }
        }

        // Number boxes: unipolar at 0, 0.3, 1; bipolar at 0.25, the middle, 0.85; disabled framed.
        for (int i = 0; i < 7; ++i)
        {
            auto& s = add (numberBoxes, *numbox);
            // One value per box: indices 0 to 2 are unipolar, 3 to 5 bipolar, and 6 is the
            // disabled one with an outline.
            const double values[] = { 0.0, 0.3, 1.0, 0.25, 0.5, 0.85, 0.6 };
            s.setValue (values[i]);
            // Turns the 0..1 value into a whole percentage, so 0.3 reads "30 %".
            s.textFromValueFunction = [] (double v) { return juce::String (juce::roundToInt (v * 100.0)) + " %"; };
            s.getProperties().set ("biflag", i >= 3 && i < 6 ? 1.0 : 0.0);
            s.getProperties().set ("outline", i == 6 ? 1 : 0);
            s.setEnabled (i != 6);
            s.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff292929));
            s.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff393939));
            s.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffd0d0d0));
            s.setColour (juce::Slider::thumbColourId, juce::Colour (0x60a0a0a0));
        }

        // Labels in their looks: caption, macro name, preset name, rotated titles, icons, info, tooltip.
        const struct
        {
            // Points to looks held by the gallery. The position of each row is also the index of
            // its rectangle in resized().
            juce::LookAndFeel* look;
            const char* text;
            bool enabled;
        } labelSpecs[] = {
            { &*caption, "Cutoff", true },  { &*caption, "Cutoff", false }, { &*macroName, "Macro 1", true },
            { &*macroName, "Macro 2", false }, { &*presetName, "Warm Pad", true }, { &*vertical, "LFO 1", true },
            { &*vertical, "LFO 2", false }, { &*icon, "Down", true }, { &*icon, "Up", true }, { &*icon, "Duck", true },
            { &*icon, "Duck", false },     { &*info, "", true },            { &*tooltipLine, "Controls the input gain", true },
        };
        for (const auto& l : labelSpecs)
        {
            // The array owns the label. Adding it to the gallery only makes it a child, and a JUCE
            // component does not delete its children by itself.
            auto* label = labels.add (new juce::Label ({}, l.text));
            addAndMakeVisible (label);
            label->setLookAndFeel (l.look);
            label->setEnabled (l.enabled);
            label->setJustificationType (juce::Justification::centred);
            label->setColour (juce::Label::textColourId, juce::Colour (0xffd0d0d0));
            label->setColour (juce::Label::backgroundColourId, juce::Colour (0xff303030));
            label->getProperties().set ("bgcolor", "ff2a2a2a");
            label->getProperties().set ("outline", 1);
        }
        // Index 12 is the last row above, the tooltip line. It starts at the left instead of in
        // the centre like the other labels.
        labels[12]->setJustificationType (juce::Justification::centredLeft);

        addAndMakeVisible (tabs);
        tabs.setLookAndFeel (&*tabLook);
        tabs.setColour (juce::TabbedButtonBar::tabOutlineColourId, juce::Colour (0xff505050));
        for (const auto* name : { "Curve", "Points", "Grid" })
            tabs.addTab (name, juce::Colour (0xff3c3c3c), -1);
        tabs.setCurrentTabIndex (0);

        for (auto* combo : { &sizeCombo, &sizeComboLong })
        {
            addAndMakeVisible (*combo);
            combo->setLookAndFeel (&*combo8);
            // The ids count up from 1, so id 1 is "8" and id 2 is "16". The two combos therefore
            // show a text of one digit and a text of two.
            combo->addItemList ({ "8", "16", "32" }, 1);
            combo->getProperties().set ("bgcolor", "ff2a2a2a");
            combo->getProperties().set ("fontsize", 0.7);
            combo->setColour (juce::ComboBox::textColourId, juce::Colour (0xffd0d0d0));
        }
        sizeCombo.setSelectedId (1, juce::dontSendNotification);
        sizeComboLong.setSelectedId (2, juce::dontSendNotification);

        addAndMakeVisible (scrollbar);
        scrollbar.setLookAndFeel (&*scroll);
        // The limits come first, because the current range is clipped to them and a new bar starts
        // with limits of 0 to 1. The second number of the current range is its length, so the
        // thumb covers 20 to 55.
        scrollbar.setRangeLimits (0.0, 100.0);
        scrollbar.setCurrentRange (20.0, 35.0);
        scrollbar.setColour (juce::ScrollBar::backgroundColourId, juce::Colour (0xff1a1a1a));
        scrollbar.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xff707070));

        // The routines, installed by a look of the test: arrows on rounded bodies, icons and text.
        const struct
        {
            // The table mixes pictures and text: rows with svg 1 name an icon by their caption,
            // while "Reset" has svg 0.
            juce::LookAndFeel* look;
            const char* caption;
            int svg;
            bool toggled, enabled;
        } routineSpecs[] = {
            { &arrowLook, "<", 0, false, true },    { &arrowLook, ">", 0, true, true },  { &arrowLook, "<", 0, false, false },
            { &iconLook, "Menu", 1, false, true },  { &iconLook, "Trash", 1, false, true }, { &iconLook, "Dice", 1, true, true },
            { &iconLook, "Reset", 0, false, true }, { &iconLook, "Dice", 1, false, false },
        };
        for (const auto& r : routineSpecs)
        {
            auto* b = routineButtons.add (new juce::TextButton (r.caption));
            addAndMakeVisible (b);
            b->setLookAndFeel (r.look);
            // Set without a notification, because only the look of the toggled state is wanted and
            // not a click.
            b->setToggleState (r.toggled, juce::dontSendNotification);
            b->setEnabled (r.enabled);
            b->getProperties().set ("svg", r.svg);
            b->getProperties().set ("bgcolor", "ff202020");
            b->getProperties().set ("outlinecolor", "ff161616");
            b->setColour (juce::TextButton::buttonColourId, juce::Colour (0xff424242));
            b->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffcccccc));
            b->setColour (juce::TextButton::textColourOffId, juce::Colour (0xffbbbbbb));
            b->setColour (juce::TextButton::textColourOnId, juce::Colour (0xff303030));
            // A label's colour id on a button is allowed: JUCE lets any component store a colour
            // under any id, and a look can ask for it there.
            b->setColour (juce::Label::textColourId, juce::Colour (0xffbbbbbb));
        }

        addAndMakeVisible (dice);
        dice.setLookAndFeel (&*diceLook);
        dice.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff202020));
        dice.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffa0a0a0));
    }

    // Every control that got a look in the constructor is a direct child, so one loop over the
    // children clears them all. A control nested deeper would be missed.
    ~LookGallery() override
    {
        for (auto* c : getChildren())
            c->setLookAndFeel (nullptr);
    }

    // The ground colour 0xff181818 is also the one that the gallery test treats as undrawn, so the
    // two have to be changed together. The headings are painted by the gallery itself in the
    // strips between the controls and are therefore not checked as controls.
    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colour (0xff181818));
        const std::pair<const char*, juce::Point<int>> heads[] = {
            { "bar / circle sliders: 0, 0.5, 1, disabled", { 10, 2 } },
            { "range: box, together, disabled; pointers, disabled", { 10, 92 } },
            { "bar slider: 0, 0.5, 1, disabled", { 10, 178 } },
            { "steps: shapes 0-6 unipolar, bipolar up, bipolar down; gate 0, tied, output 0, middle, disabled, shape 9", { 10, 212 } },
            { "number boxes: 0, 0.3, 1; bipolar 0.25, 0.5, 0.85; disabled", { 10, 466 } },
            { "labels", { 560, 2 } },
            { "tabs, size combo, scrollbar, routines, dice", { 560, 300 } },
        };
        for (const auto& [text, at] : heads)
            drawFittedText (g, text, "Regular", { static_cast<float> (at.x), static_cast<float> (at.y), 540.0f, 14.0f }, 0.8f,
                            juce::Colour (0xff909090), juce::Justification::centredLeft);
    }

    void resized() override
    {
        // Four to a row: index 5 lies at x = 10 + 130 = 140 and y = 20 + 34 = 54.
        for (int i = 0; i < 8; ++i)
            lineSliders[i]->setBounds (10 + (i % 4) * 130, 20 + (i / 4) * 34, 120, 20);
        for (int i = 0; i < 5; ++i)
            rangeSliders[i]->setBounds (10 + (i % 3) * 180, 110 + (i / 3) * 30, 170, 18);
        for (int i = 0; i < 4; ++i)
            barSliders[i]->setBounds (10 + i * 80, 194, 70, 14);
        // Lays the four rows of seven out as two blocks beside each other, twice. The
        // multiplication comes before the remainder, so rows 0 to 3 are shifted by 0, 205, 0 and
        // 205 px. Index 9 lands at x = 10 + 56 + 205 = 271 and y = 230, and index 23 right below
        // it at y = 348.
        for (int i = 0; i < 28; ++i)
            steps[i]->setBounds (10 + (i % 7) * 28 + (i / 7) * 205 % 410, 230 + (i / 14) * 118, 24, 110);
        for (int i = 0; i < 7; ++i)
            numberBoxes[i]->setBounds (10 + i * 70, 484, 62, 20);

        // One rectangle per label, in the order in which the constructor made them. The loop runs
        // over the labels, so a new label needs a new rectangle here. Indices 5 and 6 are the
        // rotated titles, hence their narrow, tall places.
        const juce::Rectangle<int> labelBounds[] = {
            { 560, 20, 65, 19 },  { 635, 20, 65, 19 },  { 560, 48, 80, 22 },  { 650, 48, 80, 22 },
            { 560, 78, 255, 20 }, { 560, 106, 22, 110 }, { 590, 106, 22, 110 }, { 630, 110, 40, 20 },
            { 680, 110, 40, 20 }, { 730, 110, 40, 20 }, { 780, 110, 40, 20 }, { 630, 140, 17, 17 },
            { 655, 140, 290, 17 },
        };
        for (int i = 0; i < labels.size(); ++i)
            labels[i]->setBounds (labelBounds[i]);

        tabs.setBounds (560, 318, 300, 24);
        sizeCombo.setBounds (560, 352, 40, 24);
        sizeComboLong.setBounds (610, 352, 40, 24);
        scrollbar.setBounds (560, 386, 380, 10);
        // Four buttons to a row. The first three are the arrows at 27 px wide and the rest are 55
        // px. Index 5 lies at x = 622 and y = 434.
        for (int i = 0; i < routineButtons.size(); ++i)
            routineButtons[i]->setBounds (560 + (i % 4) * 62, 406 + (i / 4) * 28, i < 3 ? 27 : 55, 22);
        dice.setBounds (820, 406, 26, 26);
    }

    // All looks are declared ahead of the controls that use them, so they are destroyed later than
    // those controls.
    juce::SharedResourcePointer<KwCLAF_HoriSlider2> bar;
    juce::SharedResourcePointer<KwCLAF_HoriSlider> circle;
    juce::SharedResourcePointer<KwCLAF_RangeSlider> rangeBox;
    juce::SharedResourcePointer<KwCLAF_RangeSlider2> rangePointer;
    juce::SharedResourcePointer<KwCLAF_BarSlider> barSlider;
    juce::SharedResourcePointer<KwCLAF_MSlider> multi;
    juce::SharedResourcePointer<KwCLAF_Numbox> numbox;
    juce::SharedResourcePointer<KwCLAF_Label> caption;
    juce::SharedResourcePointer<KwCLAF_Label2> macroName;
    juce::SharedResourcePointer<KwCLAF_MenuLabel> presetName;
    juce::SharedResourcePointer<KwCLAF_VerticalLabel> vertical;
    juce::SharedResourcePointer<KwCLAF_SvgLabel> icon;
    juce::SharedResourcePointer<KwCLAF_InfoSvgLabel> info;
    juce::SharedResourcePointer<KwCLAF_TooltipLabel> tooltipLine;
    juce::SharedResourcePointer<KwCLAF_TabbedComp> tabLook;
    juce::SharedResourcePointer<KwCLAF_GateSeqSizeMenu> combo8;
    juce::SharedResourcePointer<KwCLAF_Scrollbar> scroll;
    juce::SharedResourcePointer<KwCLAF_DiceButton> diceLook;
    // Unlike the looks above, these two are not shared: they belong to this gallery and die with
    // it.
    ButtonRoutineLook arrowLook { false, true }, iconLook { true, false };

    juce::OwnedArray<juce::Slider> lineSliders, rangeSliders, barSliders, steps, numberBoxes;
    juce::OwnedArray<juce::Label> labels;
    juce::TabbedButtonBar tabs { juce::TabbedButtonBar::TabsAtTop };
    juce::ComboBox sizeCombo, sizeComboLong;
    juce::ScrollBar scrollbar { false };
    juce::OwnedArray<juce::TextButton> routineButtons;
    RndButton dice;

private:
    // Makes a slider that the list owns and the gallery shows, with a range of 0 to 1 and no text
    // box. The rotary style is only a starting point, which the line sliders, range sliders and
    // steps replace. The returned reference is good for as long as the list keeps the slider.
    juce::Slider& add (juce::OwnedArray<juce::Slider>& list, juce::LookAndFeel& look)
    {
        auto* s = list.add (new juce::Slider());
        addAndMakeVisible (s);
        s->setLookAndFeel (&look);
        s->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        s->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        s->setRange (0.0, 1.0);
        return *s;
    }
};

class LooksOnScreen : public OnScreenEditor
{
protected:
    // LFO 1, random 1, envelope follower 1, XY 1 and 2, shaper 1 and macro 1 in the rack, so the
    // source menu has items of several kinds.
    void prepareProcessor() override { processor.modmain.setProperty ("M_Z0_b0", "MOD:10 90 130 170 180 290 410", nullptr); }

    // Saves a picture at normal size and one three times larger. A failed assertion leaves only
    // this helper: the test is marked as failed but carries on in its caller.
    void save (juce::Component& c, const juce::String& name)
    {
        ASSERT_TRUE (TestArtefacts::savePng (c.createComponentSnapshot (c.getLocalBounds()), name + ".png"));
        ASSERT_TRUE (TestArtefacts::savePng (c.createComponentSnapshot (c.getLocalBounds(), true, 3.0f), name + "-x3.png"));
    }

    /** The menu window the editor holds once a menu opened inside it; null when none shows. */
    juce::Component* waitForMenuWindow()
    {
        // The result of the wait is not needed, since a timeout leaves this pointer null and the
        // caller checks for that.
        juce::Component* found = nullptr;
        MessagePump::runUntil ([&]
        {
            // Accepts a showing child that is not the main panel, not a KwBgComp and more than 30
            // px high. If several match, the last one wins, so an earlier menu has to be gone
            // before the next is opened.
            for (auto* child : editor->getChildren())
                if (child != editor->getMainPanel() && child->isShowing() && dynamic_cast<KwBgComp*> (child) == nullptr
                    && child->getHeight() > 30)
                    found = child;
            return found != nullptr;
        }, 3000);
        return found;
    }

    /** Opens the menu in a look inside the editor under a target, moves the highlight down by
        the given steps, and saves the menu window. */
    void openAndSave (juce::PopupMenu menu, juce::LookAndFeel& look, juce::Component& target, int steps, const juce::String& name)
    {
        // The menu was passed by value, so the look is set on a copy and the caller's menu keeps
        // its own.
        menu.setLookAndFeel (&look);
        // Returns at once, and the menu appears later through the message loop. The parent
        // component makes it a child of the editor instead of a window on the desktop, which is
        // where waitForMenuWindow() searches.
        menu.showMenuAsync (juce::PopupMenu::Options()
                                .withTargetComponent (&target)
                                .withParentComponent (editor)
                                .withMinimumWidth (160)
                                .withStandardItemHeight (20));
        auto* window = waitForMenuWindow();
        ASSERT_NE (window, nullptr) << name;
        // Compares addresses: the window has to use the very look that was handed in, not just one
        // of the same class.
        EXPECT_EQ (&window->getLookAndFeel(), &look) << name;
        // The first press highlights the first item, so one step ends on item one and two steps on
        // item two.
        for (int i = 0; i < steps; ++i)
            window->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
        MessagePump::run (30);
        ASSERT_TRUE (TestArtefacts::savePng (window->createComponentSnapshot (window->getLocalBounds()), name + ".png"));
        ASSERT_TRUE (TestArtefacts::savePng (window->createComponentSnapshot (window->getLocalBounds(), true, 3.0f),
                                             name + "-x3.png"));
        // Closes the menu and gives it time to go, so that the next search does not find this one.
        juce::PopupMenu::dismissAllActiveMenus();
        MessagePump::run (30);
    }
};

/** How many pixels of a component's picture pass the test. */
int countPixels (juce::Component& c, const std::function<bool (juce::Colour)>& test)
{
    // Takes a fresh picture at normal size, so a count reflects the component's state at the
    // moment of the call.
    const auto image = c.createComponentSnapshot (c.getLocalBounds());
    int n = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            n += test (image.getPixelAt (x, y)) ? 1 : 0;
    return n;
}
} // namespace

TEST_F (LooksOnScreen, GalleryOfEveryLookInItsStates)
{
    LookGallery gallery;
    editor->getMainPanel()->addAndMakeVisible (gallery);
    gallery.setBounds (0, 0, 955, 576);
    sendMouse (gallery, { 950, 570 }); // the pointer off every control
    MessagePump::run (30);
    save (gallery, "look-gallery");

    // Every control colours its own place: what is neither the gallery's background nor black
    // there spans at least 40 % of the place's width and covers at least 5 % of it (the thinnest
    // are a line slider's track and a caption's text), so a control left blank or drawn as a
    // speck fails; and it shows more than one colour unless it is a plain box.
    const auto image = gallery.createComponentSnapshot (gallery.getLocalBounds());
    // The type is deduced as an initializer list of colours, whose elements live as long as this
    // variable does.
    const auto plain = { juce::Colour (0xff181818), juce::Colours::black };
    int checked = 0, plainBoxes = 0;
    for (auto* child : gallery.getChildren())
    {
        if (! child->isVisible() || child->getBounds().isEmpty())
            continue;

        const auto where = child->getBounds();
        // Whole-number arithmetic rounds the limit down: a 24 px wide step needs 48 / 5 = 9 px,
        // and a 65 px caption needs 26.
        EXPECT_GE (PictureChecks::drawnBounds (image, where, plain).getWidth(), where.getWidth() * 2 / 5) << "at " << where.toString();
        EXPECT_GE (PictureChecks::shareOtherThan (image, where, plain), 0.05f) << "at " << where.toString();
        // Fewer than two colours means a plain box. These are counted rather than failed at once,
        // because one of them is allowed in the whole gallery.
        plainBoxes += PictureChecks::distinctColours (image, where) < 2 ? 1 : 0;
        ++checked;
    }
    // Keeps the test from passing on an empty loop. The gallery has 78 controls, so a large part
    // of them would have to be hidden or without size to fall below this.
    EXPECT_GT (checked, 20);
    EXPECT_LE (plainBoxes, 1);
}

TEST_F (LooksOnScreen, HoverStatesUnderARealPointer)
{
    LookGallery gallery;
    editor->getMainPanel()->addAndMakeVisible (gallery);
    gallery.setBounds (0, 0, 955, 576);

    // The line sliders' thumb colour has a red of 0xb0 and passes, while their background at 0x22
    // and outline at 0x55 do not.
    const auto isThumb = [] (juce::Colour c) { return c.getRed() > 0xa8; };

    struct Case
    {
        juce::Component* target;
        const char* name;
        std::function<bool (juce::Colour)> test;
        double growth; // how many more pixels pass the test under the pointer, at least
    };
    // The factors stay a little below the growth to be expected. The bar goes from 60 % to 100 %,
    // which is 1.67 times the pixels. The circle goes from 0.75 to 0.99, and as area grows with
    // the square, that is about 1.74 times.
    const Case cases[] = {
        // The bar thumb grows from 60 % to 100 % of the height, the circle from 0.75 to 0.99.
        { gallery.lineSliders[1], "bar thumb", isThumb, 1.5 },
        { gallery.lineSliders[5], "circle thumb", isThumb, 1.6 },
        // The number box's 1 px frame in 0xffa0a0a0 on top of everything.
        { gallery.numberBoxes[1], "number box frame", [] (juce::Colour c) { return c.getARGB() == 0xffa0a0a0u; }, 50.0 },
        // The scrollbar's thumb grows to the bar's edges.
        { &gallery.scrollbar, "scrollbar thumb", [] (juce::Colour c) { return c.getRed() > 0x50; }, 1.5 },
    };

    for (const auto& c : cases)
    {
        // The first count needs the pointer off the control, and the case before has left it on
        // another one.
        sendMouse (gallery, { 950, 570 });
        MessagePump::run (20);
        const int before = countPixels (*c.target, c.test);

        sendMouse (*c.target, { c.target->getWidth() / 2, c.target->getHeight() / 2 });
        ASSERT_TRUE (MessagePump::runUntil ([&c] { return c.target->isMouseOver (true); }, 2000)) << c.name;
        MessagePump::run (30);
        const int under = countPixels (*c.target, c.test);

        // When no pixel passes at first, the product is 0, so the lower limit of 1 still demands
        // that something appears under the pointer.
        EXPECT_GE (under, std::max (1.0, before * c.growth)) << c.name << ": " << before << " -> " << under;
        ASSERT_TRUE (TestArtefacts::savePng (c.target->createComponentSnapshot (c.target->getLocalBounds(), true, 3.0f),
                                             juce::String ("look-hover-") + juce::String (c.name).replaceCharacter (' ', '-')
                                                 + "-x3.png"));
    }

    // The bar thumb's height exactly: 12 of 20 rows, then all 20.
    auto& slider = *gallery.lineSliders[1];
    // Counts the bright pixels in column 60, the middle of the 120 px wide slider. The value is
    // 0.5, so the thumb is there, and the count is its height in rows.
    const auto rows = [&slider]
    {
        const auto image = slider.createComponentSnapshot (slider.getLocalBounds());
        int n = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            n += image.getPixelAt (60, y).getRed() > 0xa8 ? 1 : 0;
        return n;
    };
    sendMouse (gallery, { 950, 570 });
    MessagePump::run (20);
    EXPECT_EQ (rows(), 12);
    sendMouse (slider, { 60, 10 });
    ASSERT_TRUE (MessagePump::runUntil ([&slider] { return slider.isMouseOverOrDragging(); }, 2000));
    EXPECT_EQ (rows(), 20);
}

TEST_F (LooksOnScreen, EachMenuLookOpened)
{
    // An open menu closes again when the application does not have the focus, so the editor gets
    // it before the first menu is shown.
    focusEditor();
    LookGallery gallery;
    editor->getMainPanel()->addAndMakeVisible (gallery);
    gallery.setBounds (0, 0, 955, 576);

    // Coloured as the rack units colour the shared rack-menu look.
    juce::SharedResourcePointer<KwCLAF_PopupMenu> rackLook;
    rackLook->setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff252525));
    rackLook->setColour (juce::PopupMenu::textColourId, juce::Colour (0xffc5c5c5));
    rackLook->setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (0xff101010));
    rackLook->setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xffa5a5a5));
    juce::SharedResourcePointer<KwCLAF_PopupMenu2> addLook;

    juce::PopupMenu presets;
    presets.addItem (10, "Init");
    presets.addItem (11, "Slow Sweep");

    juce::PopupMenu rack;
    rack.addItem (1, "Copy");
    // Item 2 is disabled and item 3 ticked, so that one picture shows these states beside a normal
    // item, a separator and a submenu.
    rack.addItem (2, "Paste", false);
    rack.addItem (3, "Ticked", true, true);
    rack.addSeparator();
    rack.addSubMenu ("Presets", presets);
    rack.addItem (4, "Delete This Module", true, false);
    openAndSave (rack, *rackLook, *gallery.numberBoxes[0], 1, "menu-rack");

    // The add menu's frame takes its ground from the default look, which the add slots colour.
    auto& defaultLook = juce::LookAndFeel::getDefaultLookAndFeel();
    // The default look is shared by the whole process, so its colour is remembered and put back
    // below. This works even if an assertion fails while the menu is open, because that returns
    // only from openAndSave().
    const auto ground = defaultLook.findColour (juce::PopupMenu::backgroundColourId);
    defaultLook.setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff202020));
    // The ids run from 1 to 5. They must not start at 0, which JUCE keeps for a menu closed
    // without a choice.
    juce::PopupMenu add;
    for (const auto* unit : { "LFO", "Random", "Envelope Follower", "XY Pad", "Macro" })
        add.addItem (add.getNumItems() + 1, unit);
    openAndSave (add, *addLook, *gallery.numberBoxes[1], 2, "menu-add");
    defaultLook.setColour (juce::PopupMenu::backgroundColourId, ground);

    // The gate sequencer's size combo opens its list on the desktop, in its own look.
    gallery.sizeCombo.showPopup();
    juce::Component* list = nullptr;
    MessagePump::runUntil ([&]
    {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* c = desktop.getComponent (i); c != editor && c->isShowing())
                list = c;
        return list != nullptr;
    }, 3000);
    ASSERT_NE (list, nullptr);
    EXPECT_EQ (&list->getLookAndFeel(), &gallery.sizeCombo.getLookAndFeel());
    ASSERT_TRUE (TestArtefacts::savePng (list->createComponentSnapshot (list->getLocalBounds(), true, 3.0f),
                                         "menu-gate-size-x3.png"));
    juce::PopupMenu::dismissAllActiveMenus();
    MessagePump::run (30);
}

TEST_F (LooksOnScreen, SourceMenuOfAModulationSlotInSourceColours)
{
    focusEditor();
    // The menu lists the sources of the rack, so the units have to exist before it is opened.
    ASSERT_TRUE (MessagePump::runUntil ([this] { return processor.hasUnitForSource (40); }, 3000));

    KwModulatableKnob knob;
    editor->getMainPanel()->addAndMakeVisible (knob);
    knob.setBounds (300, 300, 100, 60);
    knob.bindToState (processor.filtermain, &stateBinder, "A0_c", 0.5f, { 0.0, 1.0 });
    auto& slot = knob.getModSlot (0);
    slot.connectToEditorState();

    const auto centre = slot.getLocalBounds().getCentre();
    // Move, press of the right button and release, all at the centre of the slot.
    sendMouse (slot, centre);
    sendMouse (slot, centre, juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier));
    sendMouse (slot, centre);

    auto* window = waitForMenuWindow();
    ASSERT_NE (window, nullptr);
    EXPECT_NE (dynamic_cast<KwCLAF_ModAssignMenu*> (&window->getLookAndFeel()), nullptr);

    // The menu opens under the pointer, which may already have highlighted the item below it:
    // the pointer leaves the menu, then the keys walk down the first items and the picture
    // with the most LFO green is kept (the LFO item under its band).
    juce::Desktop::setMousePosition (window->getScreenBounds().getBottomRight() + juce::Point<int> (40, 40));
    MessagePump::run (60);

    // Counts pixels whose green is more than 40 above both red and blue. Greys have equal channels
    // and never count, so neither the ground nor grey text adds to the sum.
    const auto countGreen = [] (const juce::Image& image)
    {
        int green = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto c = image.getPixelAt (x, y);
                green += c.getGreen() > c.getRed() + 40 && c.getGreen() > c.getBlue() + 40 ? 1 : 0;
            }
        return green;
    };

    juce::Image image;
    // Starting below 0 makes the first picture count even if it holds no green, so there is always
    // an image to save and check afterwards.
    int green = -1;
    for (int press = 0; press < 3; ++press)
    {
        window->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
        // A slow machine may still be handling the pointer's exit, which moves the highlight.
        MessagePump::runUntil ([&] { return countGreen (window->createComponentSnapshot (window->getLocalBounds())) > 100; }, 300);
        // Taken anew after the wait, which may have ended by its 300 ms limit. A later picture
        // replaces the kept one only if it has more green, so the earliest wins a tie.
        auto snapshot = window->createComponentSnapshot (window->getLocalBounds());
        if (const auto count = countGreen (snapshot); count > green)
        {
            green = count;
            image = snapshot;
            ASSERT_TRUE (TestArtefacts::savePng (window->createComponentSnapshot (window->getLocalBounds(), true, 3.0f),
                                                 "menu-sources-x3.png"));
        }
    }
    ASSERT_TRUE (TestArtefacts::savePng (image, "menu-sources.png"));

    // A pixel in the middle near the bottom edge, three rows up, stands for the menu's ground.
    EXPECT_EQ (image.getPixelAt (image.getWidth() / 2, image.getHeight() - 3).getARGB(), 0xff101010u) << "the dark ground";
    EXPECT_GT (green, 100) << "the LFO item and its band in the LFO colour";
}

TEST_F (LooksOnScreen, ShellWithTheTooltipStripShowingATip)
{
    // The tip comes from resting the pointer on the input gain knob. The test waits for the strip
    // to show the knob's text before it takes the picture.
    auto* panel = editor->getMainPanel();
    auto& inKnob = panel->master.gainKnobs[0];
    sendMouse (inKnob, inKnob.getLocalBounds().getCentre());
    auto& tip = panel->tooltipStrip.tipText;
    ASSERT_TRUE (MessagePump::runUntil ([&tip] { return tip.getText() == "Controls the input gain"; }, 2000));
    MessagePump::run (30);
    save (*editor, "editor-shell-looks");

    // The info mark over the strip's colour: 0xffafafaf at alpha 0xe6 over 0xff303030.
    const auto image = editor->createComponentSnapshot (editor->getLocalBounds());
    // The snapshot covers the whole editor, so the point on the info mark is converted from the
    // label's coordinates to the editor's.
    const auto disc = editor->getLocalPoint (&panel->tooltipStrip.infoLabel, juce::Point<int> (4, 8));
    // An alpha of 0xe6 is 230 of 255, about 0.9. Red therefore comes to 48 + (175 - 48) * 0.9,
    // about 163, and the check below allows 3 either way for rounding.
    const auto expected = juce::Colour (0xff303030).overlaidWith (juce::Colour (0xffafafaf).withAlpha (static_cast<juce::uint8> (0xe6)));
    EXPECT_NEAR (image.getPixelAt (disc.x, disc.y).getRed(), expected.getRed(), 3);
}
