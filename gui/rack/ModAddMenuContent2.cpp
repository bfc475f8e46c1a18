/*
 * Builds and lays out the grid of numbered unit buttons shown in an add menu. One static table
 * drives both construction and layout: a kind's first unit index plus the row gives the unit
 * index, which picks the button, its enabled flag and the value passed to the slot on a click. The
 * flags are read once, in the constructor, so the buttons show the rack as it was when the content
 * was made.
 */
#include "gui/rack/ModAddMenuContent2.h"

#include "gui/rack/AddComp.h"

// The ranges must not overlap and must stay within 0 to 55, because firstUnit + k indexes both the
// buttons and the flags; RND, for example, owns 8 to 11. Kinds with buttons have to come first, as
// resized fits five columns into the width.
const ModAddMenuContent2::Kind ModAddMenuContent2::kinds[numKinds] {
    { "LFO", 0xff00a960, 0, 8 },     { "2DLFO", 0xff9fc24d, 32, 4 }, { "RND", 0xfff8c100, 8, 4 },
    { "ENVF", 0xffc82c55, 12, 4 },   { "XY", 0xfff8a39d, 16, 4 },    { "STPSQ", 0xff915da3, 24, 0 },
    { "GATESQ", 0xff2cb4ad, 48, 0 }, { "SHAPER", 0xff7ecef4, 28, 0 }, { "MACRO", 0xfffa8128, 40, 0 },
    { "MATH", 0xffeae1cf, 52, 0 },
};

namespace
{
// Divides each channel's distance to 255 by 1 + amount, so no channel overflows: with 0.5, a
// channel of 105 becomes 255 - 150 / 1.5 = 155. Alpha is kept.
juce::Colour brightened (juce::Colour c, float amount)
{
    auto channel = [amount] (juce::uint8 v)
    { return static_cast<juce::uint8> (255.0f - (255.0f - static_cast<float> (v)) / (1.0f + amount)); };
    return juce::Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), c.getAlpha());
}

// Divides each channel by 1 + amount, so 1.1 leaves a little under half of it; alpha is kept.
juce::Colour darkened (juce::Colour c, float amount)
{
    auto channel = [amount] (juce::uint8 v) { return static_cast<juce::uint8> (static_cast<float> (v) / (1.0f + amount)); };
    return juce::Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), c.getAlpha());
}
} // namespace

// Passing false to the base turns off its automatic triggering, so a click between the buttons
// leaves the menu open and only a button's handler closes it.
ModAddMenuContent2::ModAddMenuContent2 (int width, int height, juce::Colour menuColour, AddComp* addSlot,
                                        const std::array<bool, 56>& available)
    : juce::PopupMenu::CustomComponent (false),
      idealWidth (width),
      idealHeight (height),
      colour (menuColour),
      slot (addSlot)
{
    const auto background = palette->colours[0];

    for (int i = 0; i < numKinds; ++i)
    {
        const auto& kind = kinds[i];
        const juce::Colour kindColour (kind.colour);

        auto& label = labels[static_cast<size_t> (i)];
        label.setText (kind.caption, juce::dontSendNotification);
        label.setJustificationType (juce::Justification::centred);
        label.setEditable (false);
        label.setLookAndFeel (&labelLook.get());
        label.setColour (juce::Label::backgroundColourId, background);
        label.setColour (juce::Label::textColourId, brightened (kindColour, 0.3f));
        label.getProperties().set ("bgcolor", background.toString());
        label.getProperties().set ("fontsize", 0.61);
        label.getProperties().set ("fontface", "Medium");
        addAndMakeVisible (label);

        for (int k = 0; k < kind.numUnits; ++k)
        {
            // Captions restart at 1 for each kind while the index runs on from firstUnit: the
            // 2DLFO button "2" stands for unit 33.
            const int unitIndex = kind.firstUnit + k;
            auto& button = buttons[static_cast<size_t> (unitIndex)];

            button.setButtonText (juce::String (k + 1));
            button.setEnabled (available[static_cast<size_t> (unitIndex)]);
            button.setLookAndFeel (&buttonLook.get());
            button.getProperties().set ("fontsize", 0.7);
            button.getProperties().set ("bgcolor", background.toString());
            button.getProperties().set ("outlinecolor", kindColour.toString());
            button.setColour (juce::TextButton::buttonOnColourId, brightened (kindColour, 0.5f));
            button.setColour (juce::TextButton::buttonColourId, darkened (kindColour, 1.1f));
            button.setColour (juce::TextButton::textColourOffId, brightened (kindColour, 0.8f));
            button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff101010));

            // The index is captured by value because the loop is long over when a click comes. The
            // slot is a safe pointer, so if it has gone the click just closes the menu.
            button.onClick = [this, unitIndex]
            {
                // The slot goes as the rack lays itself out again: the menu closes through
                // the item, which this content still is.
                if (slot != nullptr)
                    slot->insertUnit (unitIndex);
                triggerMenuItem();
            };

            addAndMakeVisible (button);
        }
    }
}

// The shared looks are declared after the buttons and labels and so are destroyed before them;
// clearing the pointers first keeps a component from referring to a dead look.
ModAddMenuContent2::~ModAddMenuContent2()
{
    for (auto& label : labels)
        label.setLookAndFeel (nullptr);
    for (auto& button : buttons)
        button.setLookAndFeel (nullptr);
}

void ModAddMenuContent2::getIdealSize (int& width, int& height)
{
    width = idealWidth;
    height = idealHeight;
}

void ModAddMenuContent2::resized()
{
    const int W = getWidth();
    const int H = getHeight();

    const int m = juce::jmax (2, static_cast<int> (0.03f * static_cast<float> (H)));
    const int iw = juce::jmax (0, W - 2 * m);
    const int ih = juce::jmax (0, H - 2 * m);

    const int lh = juce::jmin (ih, static_cast<int> (0.08f * static_cast<float> (ih)));
    const int cw = static_cast<int> (0.2f * static_cast<float> (iw));
    // Truncating cw can leave up to four pixels over; half of them go to the left to centre the
    // five columns.
    const int x0 = m + (iw - 5 * cw) / 2;

    for (int i = 0; i < numKinds; ++i)
        labels[static_cast<size_t> (i)].setBounds (x0 + i * cw, m, cw, lh);

    const int g = juce::jmin (ih - lh, static_cast<int> (0.1f * static_cast<float> (lh)));
    const int r = ih - lh - g;
    const int c = static_cast<int> (0.02f * static_cast<float> (r));
    // Eight rows match the largest kind, LFO. With r = 353 the buttons are 35 high and the gaps 7,
    // so 8 * 35 + 7 * 7 = 329 pixels fit; smaller kinds leave their lower rows empty.
    const int bh = juce::jmax (0, static_cast<int> (0.1f * static_cast<float> (r)));
    const int y0 = 2 * m + lh + g + static_cast<int> (std::floor ((r - 7 * c - 8 * bh) / 2.0));
    const int bw = juce::jmax (0, cw - 2 * static_cast<int> (0.15f * static_cast<float> (cw)));

    for (int i = 0; i < numKinds; ++i)
    {
        const auto& kind = kinds[i];
        const int columnX = x0 + i * cw + (cw - bw) / 2;

        for (int k = 0; k < kind.numUnits; ++k)
            buttons[static_cast<size_t> (kind.firstUnit + k)].setBounds (columnX, y0 + k * (bh + c), bw, bh);
    }
}
