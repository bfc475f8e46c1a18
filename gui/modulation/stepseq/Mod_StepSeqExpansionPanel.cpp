/*
 * Defines three knobs through the base class's table and stacks them in one column, each label
 * above its knob. Defaults come from the step sequencer's field table by the same letter that
 * later forms the state key, so both letters in a row must agree.
 */
#include "gui/modulation/stepseq/Mod_StepSeqExpansionPanel.h"

#include "dsp/modulation/ModFields.h"

Mod_StepSeqExpansionPanel::Mod_StepSeqExpansionPanel()
    : Mod_StepSeqKnobGroup (
          { { "Shuffle", "n", ModFields::defaultOf (ModFields::stepseq::table, 'n'), -1.0, "Sets the shuffle amount +/- 100%", percentFloorValueText, true },
            { "Jitter", "o", ModFields::defaultOf (ModFields::stepseq::table, 'o'), 0.0, "Adding to small random signal to the output", hundredFloorValueText, false },
            { "Smooth", "p", ModFields::defaultOf (ModFields::stepseq::table, 'p'), 0.0, "Controls the smoothness", percentFloorValueText, false } },
          1, 0.8)
{
}

void Mod_StepSeqExpansionPanel::resized()
{
    const auto toInt = [] (float v) { return static_cast<int> (v); };
    const int W = getWidth(), H = getHeight();
    const int x = juce::jmin (juce::jmax (0, W - 1), juce::jlimit (1, 8, toInt (static_cast<float> (W) * 0.04f)));
    const int cellWidth = juce::jmax (0, W - 2 * x);
    const int row = toInt (static_cast<float> (H) * 0.25f);
    const int gap = toInt (static_cast<float> (H) * 0.055f);
    // Centres the three rows in the height: H 100 gives row 25, gap 5 and y0 7. Each row then
    // splits into a 10 px label and a 14 px knob, with 1 px left free.
    const int y0 = (H - 3 * row - 2 * gap) / 2;

    for (int i = 0; i < getNumKnobs(); ++i)
    {
        const int y = y0 + i * (row + gap);
        const int labelHeight = toInt (static_cast<float> (row) * 0.425f);
        getLabel (i).setBounds (x, y, cellWidth, labelHeight);
        getKnob (i).setBounds (x, y + labelHeight, cellWidth, juce::jmax (0, row - labelHeight - 1));
    }
}
