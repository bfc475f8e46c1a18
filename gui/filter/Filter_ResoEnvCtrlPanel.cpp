/*
 * Runs four number boxes from one constant table that holds their captions, keys, formatters and
 * reset values. The table, the labels and the boxes share the index order of the Box enum, so a
 * change to one order must be made in the others. Attaching binds the boxes to the filter tree;
 * loading and resetting then set their values and clear the modulation, but take their fallback
 * values from different table fields.
 */
#include "gui/filter/Filter_ResoEnvCtrlPanel.h"

#include "dsp/filter/FilterFields.h"
#include "gui/controls/LayoutShare.h"
#include "gui/controls/StateBinder.h"
#include "gui/controls/FilterPanelStyle.h"
#include "gui/filter/Filter_SvfCtrlPanel.h"

namespace
{
/** A box: bound and loaded with its setting's default, reset to resetValue. */
struct BoxInfo
{
    const char* name;
    // Passed as it stands when binding; loadFromState() adds a "0", so "A2_s" is read from
    // "A2_s0".
    const char* stem;
    const char* tooltip;
    float resetValue;
    juce::String (*valueText) (double);
    bool bipolar;
    // Worked out from stem, so the rows leave it out. It must stay declared after stem, because
    // members are initialised in order.
    float settingDefault = FilterFields::defaultOf (stem);
};

constexpr std::array<BoxInfo, Filter_ResoEnvCtrlPanel::numBoxes> boxInfo { {
    { "Attack", "A2_s", "Sets the attack time", 0.0f, hundredFloorValueText, false },
    // Release resets to 0, while a new or loaded state without it reads its default.
    { "Release", "A2_t", "Sets the release time", 0.0f, hundredFloorValueText, false },
    { "InGain", "A2_u", "Sets the input gain", 0.5f, inGainDbValueText, true },
    { "Amt", "A2_v", "Sets the env follower amount", 0.5f, signedPercentValueText, true },
} };
} // namespace

Filter_ResoEnvCtrlPanel::Filter_ResoEnvCtrlPanel()
{
    const juce::Colour background (0xff3e3e3e);

    addAndMakeVisible (separator);
    separator.setFill (juce::Colour (0xff606060));

    addAndMakeVisible (title);
    setUpFilterLabel (title, labelLook.get(), "Env Follower", background, 0.9);
    for (size_t i = 0; i < labels.size(); ++i)
    {
        addAndMakeVisible (labels[i]);
        setUpFilterLabel (labels[i], labelLook.get(), boxInfo[i].name, background, 0.9);
        labels[i].setJustificationType (juce::Justification::centredLeft);
    }

    // Comes after the common label setup, so that the vertical look and these font properties are
    // the last ones set.
    title.setLookAndFeel (&verticalLook.get());
    title.getProperties().set ("fontsize", 1.3);
    title.getProperties().set ("fontface", "Medium");

    for (size_t i = 0; i < boxes.size(); ++i)
    {
        auto& box = boxes[i];
        addAndMakeVisible (box);
        box.slider.setName (boxInfo[i].name);
        setUpStripNumberBox (box);
        box.slider.setTooltip (boxInfo[i].tooltip);
    }
}

Filter_ResoEnvCtrlPanel::~Filter_ResoEnvCtrlPanel()
{
    // The looks are shared and freed by their last user, so the labels drop them before the
    // members go.
    title.setLookAndFeel (nullptr);
    for (auto& label : labels)
        label.setLookAndFeel (nullptr);
}

void Filter_ResoEnvCtrlPanel::attachToState (juce::ValueTree filterTree, StateBinder* binder)
{
    for (size_t i = 0; i < boxes.size(); ++i)
    {
        auto& box = boxes[i];
        box.bindToState (filterTree, binder, boxInfo[i].stem, boxInfo[i].settingDefault, { 0.0, 1.0 });
        if (boxInfo[i].bipolar)
            box.slider.getProperties().set ("biflag", 1.0);
        // Assigning the function does not redraw the text, hence the updateText() that follows.
        box.slider.textFromValueFunction = boxInfo[i].valueText;
        box.slider.updateText();
    }
}

void Filter_ResoEnvCtrlPanel::loadFromState (const juce::ValueTree& bp3Tree)
{
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i].setValueClearingModulation (static_cast<float> (
            loadedNumber (bp3Tree, juce::String (boxInfo[i].stem) + "0", boxInfo[i].settingDefault)));
}

void Filter_ResoEnvCtrlPanel::resetControls()
{
    // Here InGain and Amt go to 0.5, the middle of their 0 to 1 range, and the two times go to 0.
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i].setValueClearingModulation (boxInfo[i].resetValue);
}

void Filter_ResoEnvCtrlPanel::refreshModSlots()
{
    for (auto& box : boxes)
        for (int s = 0; s < box.visibleModSlots; ++s)
            box.getModSlot (s).connectToEditorState();
}

void Filter_ResoEnvCtrlPanel::resized()
{
    const int w0 = juce::jmax (getWidth() - 2, 0), h0 = juce::jmax (getHeight() - 2, 0);

    // The margins in this layout follow one pattern: a share of the space, held between 1 and a
    // maximum, then cut to the space there is, so that a tiny panel yields zero sizes, not
    // negative ones.
    const int c1 = juce::jmin (w0, juce::jlimit (1, 16, LayoutShare::inFloat (w0, 0.03f)));
    const int w1 = w0 - c1;

    const int t = juce::jmin (w1, LayoutShare::inFloat (w1, 0.08f));
    title.setBounds (1, 1, t, h0);

    const int c2 = juce::jmin (w1 - t, juce::jlimit (1, 16, LayoutShare::inFloat (w1 - t, 0.03f)));
    juce::Path line;
    line.addRectangle (static_cast<float> (1 + t + c2), 1.0f, 1.0f, static_cast<float> (h0));
    separator.setPath (line);

    const int w3 = w1 - t - c2;
    const int c3 = juce::jmin (w3, juce::jlimit (1, 16, LayoutShare::inFloat (w3, 0.05f)));
    const int x4 = 1 + t + c2 + c3, w4 = juce::jmax (w3 - c3, 0);

    const int v = juce::jmin (h0, juce::jlimit (1, 14, LayoutShare::inFloat (h0, 0.03f)));
    const int h2 = juce::jmax (h0 - v, 0);
    const int y1 = 1 + v;
    // Two rows of just under half the height. The lower one is placed from the bottom edge, so
    // rounding leftovers fall between the rows; the columns below work the same way with the right
    // edge.
    const int rA = juce::jmin (h2, LayoutShare::inFloat (h2, 0.495f));
    const int rB = juce::jmin (h2 - rA, rA);
    const int yB = 1 + h0 - rB;

    const int cA = juce::jmin (w4, LayoutShare::inFloat (w4, 0.48f));
    const int cB = juce::jmin (w4 - cA, cA);

    // Taken from the first cell and used for all four, which keeps the box margins equal.
    const int k7 = juce::jlimit (1, 12, LayoutShare::inFloat (cA, 0.07f));
    const int k8 = juce::jlimit (1, 8, LayoutShare::inFloat (rA, 0.03f));

    // Label on top, then a gap of one pixel if there is room, then the box within its margins. At
    // rh = 60 the label gets 14 and the box starts at y + 15 + k8 with a height of 45 - 2 * k8.
    const auto placeCell = [&] (int index, int x, int y, int cw, int rh)
    {
        const int lh = juce::jmin (rh, static_cast<int> (static_cast<double> (rh) * 0.24));
        const int e = LayoutShare::inFloat (cw, 0.1f);
        labels[static_cast<size_t> (index)].setBounds (x + e, y, juce::jmax (cw - e, 0), lh);
        const int g = juce::jmin (1, rh - lh);
        boxes[static_cast<size_t> (index)].setBounds (x + k7, y + lh + g + k8, juce::jmax (cw - 2 * k7, 0),
                                                      juce::jmax (rh - lh - g - 2 * k8, 0));
    };

    // The screen order differs from the enum: InGain and Amt on top, Attack and Release below.
    placeCell (inGain, x4, y1, cA, rA);
    placeCell (amount, x4 + w4 - cB, y1, cB, rA);
    placeCell (attack, x4, yB, cA, rB);
    placeCell (release, x4 + w4 - cB, yB, cB, rB);
}
