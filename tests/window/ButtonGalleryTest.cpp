// The buttons on screen: every button look with each of its icons and captions in an open
// editor, in five states (off, on, under the mouse, held down, disabled while on), and a real
// mouse over the caption and mode buttons that change colour under it. Pictures go to
// TestArtefacts::folder(), at the editor's size and three times larger.

#include "gui/look/buttons/KwCLAF_AbButton.h"
#include "gui/look/buttons/KwCLAF_BackButton.h"
#include "gui/look/buttons/waveform/KwCLAF_BbpWaveformButton.h"
#include "gui/look/buttons/KwCLAF_CircleArrowButton.h"
#include "gui/look/buttons/KwCLAF_ClearButton.h"
#include "gui/look/buttons/KwCLAF_DiceButton.h"
#include "gui/look/buttons/KwCLAF_DirButton.h"
#include "gui/look/buttons/KwCLAF_FiltTypeButton.h"
#include "gui/look/buttons/KwCLAF_FilterModeButton.h"
#include "gui/look/buttons/KwCLAF_GridButton.h"
#include "gui/look/buttons/KwCLAF_LfoButton.h"
#include "gui/look/buttons/KwCLAF_LockButton.h"
#include "gui/look/buttons/KwCLAF_MacroButton.h"
#include "gui/look/buttons/KwCLAF_ModSelButton.h"
#include "gui/look/buttons/KwCLAF_PauseButton.h"
#include "gui/look/buttons/KwCLAF_PosOrNegButton.h"
#include "gui/look/buttons/KwCLAF_PrePostButton.h"
#include "gui/look/buttons/KwCLAF_PresetButton.h"
#include "gui/look/buttons/KwCLAF_ShapeButton.h"
#include "gui/look/buttons/KwCLAF_SvgButton.h"
#include "gui/look/buttons/KwCLAF_SyncButton.h"
#include "gui/look/buttons/waveform/KwCLAF_WaveformButton.h"
#include "gui/look/buttons/waveform/KwCLAF_WaveformButton2.h"
#include "tests/support/OnScreenEditor.h"
#include "tests/support/PictureChecks.h"
#include "tests/support/TestArtefacts.h"

#include <gtest/gtest.h>

namespace
{
// Four ARGB values in the order addRow() hands them to a button's colour IDs: body off, body on,
// text off, text on. The constants below fill them by position, so reordering the fields would
// swap colours without a compile error.
struct Colours
{
    juce::uint32 button, on, textOff, textOn;
};

// As the panels colour these buttons.
constexpr Colours iconColours { 0xff2a2a2a, 0xff5a5a5a, 0xffa0a0a0, 0xff00d0a0 };
// The on and textOn values are the same two that PresetBarAndLockInTheShell expects from the
// editor's own lock button; that test spells them out itself, so a change here does not reach it.
constexpr Colours lockColours { 0xff303030, 0xffe0e0e0, 0xff808080, 0xff202020 };
constexpr Colours presetColours { 0xff424242, 0xffcccccc, 0xffbbbbbb, 0xff303030 };
constexpr Colours captionColours { 0xff262626, 0xff8a8a8a, 0xffb0b0b0, 0xff101010 };
constexpr Colours waveColours { 0xff222222, 0xff00a960, 0xffb0b0b0, 0xff101010 };
constexpr Colours textColours { 0xff3a3a3a, 0xffd0d0d0, 0xffc0c0c0, 0xff202020 };

/** Rows of buttons, one row per look and caption, one column per state; the rows run down in
    blocks side by side. */
class ButtonGallery : public juce::Component
{
public:
    // The column numbers 0 to 4 carry meaning: applyStates() tests for them, paint() has one
    // heading for each, and the tests compare column 0 with column 1. A new state has to be added
    // in all of these.
    static constexpr int numStates = 5;
    // A row of 31 px holds the tallest button, 28 px, and a cell of 62 px less its 4 px gap holds
    // the widest, 56 px. Eighteen rows below the 18 px heading strip end at 18 + 18 * 31 = 576,
    // the height savePictures() gives the gallery.
    static constexpr int rowHeight = 31, labelWidth = 78, cellWidth = 62, rowsPerBlock = 18;

    // The looks belong to the fixture and not to the buttons. Each button lets go of its look
    // first, as JUCE asserts when a LookAndFeel is destroyed while components still refer to it.
    ~ButtonGallery() override
    {
        for (auto* b : buttons)
            b->setLookAndFeel (nullptr);
    }

    // Appends one row and its five buttons, alike but for the state that applyStates() gives them
    // later. The look is kept by reference and has to outlive the gallery. The new buttons have no
    // bounds until resized() runs, so rows are added before savePictures() sets the gallery's
    // size.
    void addRow (const juce::String& label, juce::LookAndFeel& look, const juce::String& caption, int w, int h,
                 Colours colours, std::initializer_list<std::pair<const char*, juce::var>> props = {})
    {
        // One entry here goes with exactly numStates buttons below; button() finds its button by
        // that ratio.
        rows.add ({ label, w, h });
        for (int state = 0; state < numStates; ++state)
        {
            // The array owns the button; addAndMakeVisible() only makes it a child of the gallery.
            auto* b = buttons.add (new juce::TextButton (caption));
            addAndMakeVisible (b);
            b->setLookAndFeel (&look);
            b->setColour (juce::TextButton::buttonColourId, juce::Colour (colours.button));
            b->setColour (juce::TextButton::buttonOnColourId, juce::Colour (colours.on));
            b->setColour (juce::TextButton::textColourOffId, juce::Colour (colours.textOff));
            b->setColour (juce::TextButton::textColourOnId, juce::Colour (colours.textOn));
            // The properties are set on all five buttons, so a row's pictures differ by state
            // alone.
            for (const auto& [key, value] : props)
                b->getProperties().set (key, value);
        }
    }

    // Buttons lie row after row in one array: row 2, state 3 is number 2 * 5 + 3 = 13. An
    // OwnedArray gives null outside its range, which would be dereferenced here, so both indices
    // must be valid.
    juce::TextButton& button (int row, int state) { return *buttons[row * numStates + state]; }
    int getNumRows() const { return rows.size(); }

    /** Off, on, under the mouse, held down, disabled while on; set just before a picture, as
        the mouse would change them again. */
    void applyStates()
    {
        for (int row = 0; row < rows.size(); ++row)
        {
            for (int state = 0; state < numStates; ++state)
            {
                auto& b = button (row, state);
                b.setEnabled (state != 4);
                // Column 4 is switched on as well as disabled. No notification is sent, since only
                // the look matters here.
                b.setToggleState (state == 1 || state == 4, juce::dontSendNotification);
                // This comes last because a change of enablement makes a JUCE button work out its
                // state from the mouse again, which would overwrite a state set earlier.
                b.setState (state == 2 ? juce::Button::buttonOver
                                       : state == 3 ? juce::Button::buttonDown : juce::Button::buttonNormal);
            }
        }
    }

    void resized() override
    {
        for (int row = 0; row < rows.size(); ++row)
        {
            const auto& r = rows.getReference (row);
            const auto origin = rowOrigin (row);
            // Centres the button in its cell without the 4 px gap. A 24 by 24 icon in row 0, state
            // 1 gets x = 78 + 62 + (58 - 24) / 2 = 157 and y = 18 + (31 - 24) / 2 = 21.
            for (int state = 0; state < numStates; ++state)
                button (row, state).setBounds (origin.x + labelWidth + state * cellWidth + (cellWidth - 4 - r.w) / 2,
                                               origin.y + (rowHeight - r.h) / 2, r.w, r.h);
        }
    }

    void paint (juce::Graphics& g) override
    {
        // expectEveryCellCovered() counts this very colour as not drawn, so the two values have to
        // change together.
        g.fillAll (juce::Colour (0xff181818));
        const char* heads[] = { "off", "on", "hover", "down", "disabled" };

        // Repeats the headings over each block that has at least one row: 23 rows give blocks 0
        // and 1, 18 rows only block 0, and an empty gallery none.
        for (int block = 0; block * rowsPerBlock < rows.size(); ++block)
            for (int state = 0; state < numStates; ++state)
                drawFittedText (g, heads[state], "Medium",
                                { static_cast<float> (block * blockWidth() + labelWidth + state * cellWidth), 2.0f,
                                  static_cast<float> (cellWidth - 4), 14.0f },
                                0.85f, juce::Colour (0xff909090), juce::Justification::centred);

        for (int row = 0; row < rows.size(); ++row)
        {
            const auto origin = rowOrigin (row).toFloat();
            drawFittedText (g, rows.getReference (row).label, "Regular",
                            { origin.x + 4.0f, origin.y + 8.0f, static_cast<float> (labelWidth - 6), 15.0f }, 0.8f,
                            juce::Colour (0xffc8c8c8), juce::Justification::centredLeft);
        }
    }

private:
    // The size is that of the button, not of its cell.
    struct Row
    {
        juce::String label;
        int w, h;
    };

    // 78 + 5 * 62 + 8 = 396 px, so two blocks take 792 of the 955 px that savePictures() allows
    // and a third would run off the picture. A gallery therefore holds at most 36 rows.
    static int blockWidth() { return labelWidth + numStates * cellWidth + 8; }

    juce::Point<int> rowOrigin (int row) const
    {
        // Fills a block from top to bottom before starting the next one to its right. Row 20 is
        // the third row of block 1, at x = 396 and y = 18 + 2 * 31 = 80. The 18 px on top are kept
        // free for the headings.
        return { (row / rowsPerBlock) * blockWidth(), 18 + (row % rowsPerBlock) * rowHeight };
    }

    juce::Array<Row> rows;
    juce::OwnedArray<juce::TextButton> buttons;
};

// Holds the looks for the length of a test. Each gallery is a local of the test body and so is
// gone before them. savePictures() leaves the gallery on the panel, where a test can go on to move
// the mouse over its buttons.
class ButtonsOnScreen : public OnScreenEditor
{
protected:
    /** Shows the gallery over the whole main panel and saves it, as drawn and three times larger;
        returns the picture as drawn. */
    juce::Image savePictures (ButtonGallery& gallery, const juce::String& name)
    {
        editor->getMainPanel()->addAndMakeVisible (gallery);
        // Setting the size is what makes resized() place the buttons, so every row must have been
        // added by now.
        gallery.setBounds (0, 0, 955, 576);
        // No messages are dispatched from here to the second snapshot, so the mouse cannot undo
        // the states between the two pictures.
        gallery.applyStates();
        // At this scale one pixel of the picture is one pixel of the gallery, which lets the
        // checks use a button's bounds as picture coordinates. The larger picture would not match
        // them and is only saved.
        const auto image = gallery.createComponentSnapshot (gallery.getLocalBounds());
        EXPECT_TRUE (TestArtefacts::savePng (image, name + ".png"));
        // Drawn afresh at three times the scale, not enlarged from the first picture, so it shows
        // the detail of curves and edges.
        EXPECT_TRUE (TestArtefacts::savePng (gallery.createComponentSnapshot (gallery.getLocalBounds(), true, 3.0f),
                                             name + "-x3.png"));
        expectEveryCellCovered (gallery, image);
        return image;
    }

    /** Every button colours its whole cell in every state: the pixels that are neither the
        gallery's background nor black reach within 2 px of each edge of the cell (looks with a
        frame of the background inset their body) and cover at least three quarters of it, so a
        button left blank, drawn small or off its place fails. */
    static void expectEveryCellCovered (ButtonGallery& gallery, const juce::Image& image)
    {
        // The two colours that count as not drawn. A look that filled its body with exactly one of
        // them would fail, however complete its drawing.
        const auto plain = { juce::Colour (0xff181818), juce::Colours::black };
        for (int row = 0; row < gallery.getNumRows(); ++row)
        {
            for (int state = 0; state < ButtonGallery::numStates; ++state)
            {
                const auto cell = gallery.button (row, state).getBounds();
                // In a 40 by 24 cell, drawing that spans 36 by 20 in the middle grows back to the
                // full cell and passes; one more pixel missing on any side fails. These are
                // expectations and not assertions, so one run reports every bad cell.
                EXPECT_TRUE (PictureChecks::drawnBounds (image, cell, plain).expanded (2).contains (cell))
                    << "row " << row << " state " << state;
                // Both limits apply. A solid 36 by 20 body in a 40 by 24 cell covers 720 of 960
                // pixels, just the three quarters asked for, but the same 2 px inset in a 40 by 16
                // cell leaves 432 of 640 and is too little.
                EXPECT_GE (PictureChecks::shareOtherThan (image, cell, plain), 0.75f) << "row " << row << " state " << state;
            }
        }
    }

    // A SharedResourcePointer creates its object for the first holder and deletes it with the
    // last, so a setting changed on one of these looks would show for every other holder in the
    // process.
    juce::SharedResourcePointer<KwCLAF_SvgButton> svgLook;
    juce::SharedResourcePointer<KwCLAF_LockButton> lockLook;
    juce::SharedResourcePointer<KwCLAF_PauseButton> pauseLook;
    juce::SharedResourcePointer<KwCLAF_CircleArrowButton> circleArrowLook;
    juce::SharedResourcePointer<KwCLAF_DiceButton> diceLook;
    juce::SharedResourcePointer<KwCLAF_ClearButton> clearLook;
    juce::SharedResourcePointer<KwCLAF_LfoButton> captionLook;
    juce::SharedResourcePointer<KwCLAF_WaveformButton> waveLook;
    juce::SharedResourcePointer<KwCLAF_WaveformButton2> trePanLook;
    juce::SharedResourcePointer<KwCLAF_BbpWaveformButton> bbpLook;
    juce::SharedResourcePointer<KwCLAF_DirButton> dirLook;
    juce::SharedResourcePointer<KwCLAF_BackButton> backLook;
    juce::SharedResourcePointer<KwCLAF_PresetButton> presetLook;
    juce::SharedResourcePointer<KwCLAF_FilterModeButton> modeLook;
    juce::SharedResourcePointer<KwCLAF_ShapeButton> shapeLook;
    juce::SharedResourcePointer<KwCLAF_AbButton> abLook;
    juce::SharedResourcePointer<KwCLAF_PosOrNegButton> posNegLook;
    juce::SharedResourcePointer<KwCLAF_PrePostButton> prePostLook;
    juce::SharedResourcePointer<KwCLAF_MacroButton> macroLook;
    juce::SharedResourcePointer<KwCLAF_ModSelButton> modSelLook;
    juce::SharedResourcePointer<KwCLAF_FiltTypeButton> filtTypeLook;
    juce::SharedResourcePointer<KwCLAF_SyncButton> syncLook;
    juce::SharedResourcePointer<KwCLAF_GridButton> gridLook;
};
} // namespace

TEST_F (ButtonsOnScreen, IconAndCaptionButtons)
{
    ButtonGallery icons;
    for (const auto* name : { "power", "minimize", "menu", "<", ">", "mod", "show", "sync", "rev", "lock", "Power" })
        icons.addRow (juce::String ("svg ") + name, *svgLook, {}, 24, 24, iconColours, { { "svgname", name } });
    icons.addRow ("svg scale .7", *svgLook, {}, 24, 24, iconColours, { { "svgname", "power" }, { "scale", 0.7 } });
    // The only row here that has both a caption and an icon name.
    icons.addRow ("lock", *lockLook, "lock", 55, 24, lockColours, { { "svgname", "lock" }, { "scale", 0.7 } });
    for (const auto* name : { "pause", "reverse", "repeat" })
        icons.addRow (name, *pauseLook, {}, 26, 26, iconColours, { { "svgname", name } });
    icons.addRow ("circle arrow", *circleArrowLook, {}, 20, 20, iconColours);
    icons.addRow ("caret", *circleArrowLook, {}, 20, 20, iconColours, { { "svgname", "cate" } });
    icons.addRow ("dice", *diceLook, {}, 26, 26, iconColours);
    icons.addRow ("clear", *clearLook, "Clear", 40, 16, iconColours);
    savePictures (icons, "button-gallery-icons");
    // The first gallery lives until the test ends, so it is taken off the panel before the second
    // one takes its place.
    editor->getMainPanel()->removeChildComponent (&icons);

    ButtonGallery captions;
    for (const auto* caption : { "Bi", "Sync", "Phi", "Exp", "Sat", "SC", "Lin", "Ext", "Open", "Close", "Connect",
                                 "Trash", "Dice", "Add", "xfb", "inv", "pingpong", "duck", "sync", "----" })
        captions.addRow (caption, *captionLook, caption, 40, 24, captionColours);
    savePictures (captions, "button-gallery-captions");

    // A real mouse over a caption button darkens its icon and frames the cell.
    auto& hovered = captions.button (1, 0);
    // Guards the fixed row number: if the caption list is reordered, the test stops here instead
    // of measuring another icon.
    ASSERT_EQ (hovered.getButtonText(), "Sync");
    const auto before = hovered.createComponentSnapshot (hovered.getLocalBounds());
    sendMouse (hovered, hovered.getLocalBounds().getCentre());
    // The second snapshot means nothing until the button knows of the mouse, so the test waits for
    // that and stops if it does not come within two seconds.
    ASSERT_TRUE (MessagePump::runUntil ([&hovered] { return hovered.isMouseOver (false); }, 2000));
    const auto under = hovered.createComponentSnapshot (hovered.getLocalBounds());

    // Counted apart because the icon gets darker while the frame gets brighter; one sum over the
    // cell could let the two cancel out.
    int brighter = 0, darker = 0;
    // The loops cover the 40 by 24 size given to addRow() above and have to follow it.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x)
        {
            const auto a = before.getPixelAt (x, y).getBrightness(), b = under.getPixelAt (x, y).getBrightness();
            // Brightness runs from 0 to 1, so the margin of 0.05 is about 13 of 255 levels: a grey
            // of 38 has to reach 51 to count. Smaller shifts are ignored.
            brighter += b > a + 0.05f ? 1 : 0;
            darker += b < a - 0.05f ? 1 : 0;
        }
    EXPECT_GT (darker, 10) << "the metronome darkens under the mouse";
    // A full 2 px frame of this cell is 960 - 36 * 20 = 240 pixels, so the limit leaves ample room
    // for a faint or partly covered one.
    EXPECT_GT (brighter, 10) << "the cell gets its 2 px frame";
}

TEST_F (ButtonsOnScreen, WaveformPresetAndCaptionButtons)
{
    ButtonGallery gallery;
    for (const auto* caption : { "Sin", "Tri", "ExpLog", "Up", "UpC1", "UpDown", "RectUp", "Rnd" })
        gallery.addRow (juce::String ("lfo ") + caption, *waveLook, caption, 40, 24, waveColours);
    for (const auto* caption : { "Sin", "Tri", "ExpLog", "Down" })
        gallery.addRow (juce::String ("pan ") + caption, *trePanLook, caption, 40, 24, waveColours,
                        { { "outlinecolor", "ff606060" } });
    for (const auto* caption : { "Up", "Down" })
        gallery.addRow (juce::String ("bbp ") + caption, *bbpLook, caption, 40, 24, waveColours);
    // A caption of one character has its terminator at index 1 and gets the narrow 27 px button;
    // the longer ones get 55 px. An empty caption must not be added, as index 1 would lie past its
    // end.
    for (const auto* caption : { "<", ">", "Menu", "Undo", "Redo", "Save", "Bottom" })
        gallery.addRow (juce::String ("preset ") + caption, *presetLook, caption, caption[1] == 0 ? 27 : 55, 20,
                        presetColours, { { "fontsize", 0.6 } });
    gallery.addRow ("dir", *dirLook, "Stereo", 56, 22, textColours, { { "outlinecolor", "ff101010" } });
    // The bgcolor text spells the gallery's own background, which the coverage check counts as not
    // drawn.
    gallery.addRow ("back", *backLook, "rev", 22, 26, textColours, { { "bgcolor", "ff181818" } });
    savePictures (gallery, "button-gallery-waveforms");

    // A real mouse over an unselected waveform button brightens its curve.
    auto& wave = gallery.button (1, 0);
    ASSERT_EQ (wave.getButtonText(), "Tri");
    const auto before = wave.createComponentSnapshot (wave.getLocalBounds());
    sendMouse (wave, wave.getLocalBounds().getCentre());
    ASSERT_TRUE (MessagePump::runUntil ([&wave] { return wave.isMouseOver (false); }, 2000));
    const auto under = wave.createComponentSnapshot (wave.getLocalBounds());

    float sumBefore = 0.0f, sumUnder = 0.0f;
    // Leaves out 4 px on each side, so a change of the cell's frame cannot pass for a brighter
    // curve. That leaves 32 by 16 = 512 pixels.
    for (int y = 4; y < 20; ++y)
        for (int x = 4; x < 36; ++x)
        {
            sumBefore += before.getPixelAt (x, y).getBrightness();
            sumUnder += under.getPixelAt (x, y).getBrightness();
        }
    // The sum has to rise by more than 2, which is what 20 pixels brighter by 0.1 each would just
    // reach; spread over the whole area it is about 0.004 a pixel.
    EXPECT_GT (sumUnder, sumBefore + 2.0f);
}

TEST_F (ButtonsOnScreen, ModeShapeAndSwitchButtons)
{
    ButtonGallery gallery;
    for (const auto* caption : { "LP", "BP", "HP", "NOTCH", "LO", "BELL", "HI" })
        gallery.addRow (juce::String ("mode ") + caption, *modeLook, caption, 40, 24, textColours);
    for (const auto* caption : { "0", "1", "2", "3", "4", "5", "6", "-2" })
        gallery.addRow (juce::String ("shape ") + caption, *shapeLook, caption, 40, 24, textColours,
                        { { "outlinecolor", "ff101010" } });
    gallery.addRow ("a/b", *abLook, {}, 30, 28, textColours);
    gallery.addRow ("+/-", *posNegLook, {}, 40, 20, textColours);
    gallery.addRow ("pre/post", *prePostLook, {}, 56, 20, textColours);
    gallery.addRow ("macro", *macroLook, "M1", 44, 28, textColours, { { "bgcolor", "ff181818" } });
    gallery.addRow ("unit select", *modSelLook, "LFO", 56, 24, textColours, { { "bgcolor", "ff181818" } });
    gallery.addRow ("filter type", *filtTypeLook, "SVF", 56, 22, textColours);
    gallery.addRow ("sync", *syncLook, {}, 26, 24, textColours, { { "corner", 3 } });
    gallery.addRow ("grid", *gridLook, {}, 22, 22, textColours);
    const auto image = savePictures (gallery, "button-gallery-modes");

    // Every button colours its whole cell (savePictures checks that), in more than one colour
    // while enabled; and its on state differs from its off state.
    for (int row = 0; row < gallery.getNumRows(); ++row)
    {
        // Stops before the last column, so a disabled button may be drawn in a single colour.
        for (int state = 0; state < ButtonGallery::numStates - 1; ++state)
            EXPECT_GE (PictureChecks::distinctColours (image, gallery.button (row, state).getBounds()), 2)
                << "row " << row << " state " << state;

        // Both cells belong to one row, so they have the same size and lie a whole 62 px apart.
        // Equal drawing would give equal pixels at equal offsets.
        const auto off = gallery.button (row, 0).getBounds(), on = gallery.button (row, 1).getBounds();
        int differing = 0;
        for (int y = 0; y < off.getHeight(); ++y)
            for (int x = 0; x < off.getWidth(); ++x)
                differing += image.getPixelAt (off.getX() + x, off.getY() + y) != image.getPixelAt (on.getX() + x, on.getY() + y);
        // One differing pixel is enough, however slight the difference.
        EXPECT_GT (differing, 0) << "row " << row;
    }
}

TEST_F (ButtonsOnScreen, PresetBarAndLockInTheShell)
{
    auto* panel = editor->getMainPanel();
    ASSERT_NE (panel, nullptr);
    // Only the button's look is switched: without a notification its listeners do not hear of it.
    panel->master.lockButton.setToggleState (true, juce::dontSendNotification);

    const auto image = editor->createComponentSnapshot (editor->getLocalBounds());
    ASSERT_TRUE (TestArtefacts::savePng (image, "editor-shell-buttons.png"));
    ASSERT_TRUE (TestArtefacts::savePng (editor->createComponentSnapshot (editor->getLocalBounds(), true, 3.0f),
                                         "editor-shell-buttons-x3.png"));

    // The lock's body in its on colour, the padlock in the on text colour.
    const auto lock = editor->getLocalPoint (&panel->master.lockButton, juce::Point<int> (6, 12));
    // Both points are given in the button's own coordinates and converted to the editor's, so the
    // test still holds if the button moves within the panel, but not if its size or icon changes.
    const auto padlock = editor->getLocalPoint (&panel->master.lockButton, juce::Point<int> (23, 15));
    // The colours are compared exactly, so each point has to lie well inside its shape; a smoothed
    // edge pixel would be a mix of two colours.
    EXPECT_EQ (image.getPixelAt (lock.x, lock.y).getARGB(), 0xffe0e0e0u);
    EXPECT_EQ (image.getPixelAt (padlock.x, padlock.y).getARGB(), 0xff202020u);
}
