/*
 * Defines two knobs through the base class's table, places them side by side and forwards their
 * changes. valueChanged turns the changed Value into a knob index and passes only that on, so the
 * owner reads the value from the knob itself. Changes arriving before onKnobChange is set are
 * dropped.
 */
#include "gui/modulation/stepseq/Mod_StepSeqNumboxPanel.h"

#include "dsp/modulation/ModFields.h"

Mod_StepSeqNumboxPanel::Mod_StepSeqNumboxPanel()
    : Mod_StepSeqKnobGroup ({ { "Gate", "f", ModFields::defaultOf (ModFields::stepseq::table, 'f'), 0.0, "Controls the step gate time", hundredFloorValueText, false },
                              { "Output", "g", ModFields::defaultOf (ModFields::stepseq::table, 'g'), 0.0, "Controls the step level", hundredFloorValueText, false } },
                            2, 0.75)
{
}

void Mod_StepSeqNumboxPanel::valueChanged (juce::Value& value)
{
    const int knob = knobOfValue (value);
    if (onKnobChange == nullptr || knob < 0)
        return;

    onKnobChange (knob);
}

void Mod_StepSeqNumboxPanel::resized()
{
    const auto toInt = [] (float v) { return static_cast<int> (v); };
    const int W = getWidth(), H = getHeight();
    const int m = juce::jmin (W / 2, juce::jlimit (1, 8, toInt (static_cast<float> (W) * 0.02f)));
    const int inner = W - 2 * m;
    const int column = toInt (static_cast<float> (inner) * 0.47f);
    const int gap = toInt (static_cast<float> (inner) * 0.04f);
    // Centres the pair in the inner width: inner 110 gives columns of 51 and a gap of 4, leaving 4
    // px, so x0 is m + 2.
    const int x0 = m + (inner - 2 * column - gap) / 2;
    const int labelHeight = toInt (static_cast<float> (H) * 0.28f);

    for (int i = 0; i < getNumKnobs(); ++i)
    {
        const int x = x0 + i * (column + gap);
        getLabel (i).setBounds (x, 0, column, labelHeight);
        getKnob (i).setBounds (x, labelHeight, column, H - labelHeight);
    }
}
