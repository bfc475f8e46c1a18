/*
 * Configures the shared knob row for the envelope follower and replaces its layout with a two by
 * two grid. The constructor hands captions, keys, table defaults, tooltips and value formatters to
 * the base, then adjusts each knob it created. The Knob enum, the constructor's list and the cells
 * in resized() share one order, so a change to one must be made in all three.
 */
#include "gui/modulation/envf/Mod_EnvfNumboxPanel.h"

#include "dsp/modulation/ModFields.h"
#include "gui/controls/LayoutShare.h"

Mod_EnvfNumboxPanel::Mod_EnvfNumboxPanel()
    : SourceKnobRow ({ { "In Gain", "d", ModFields::defaultOf (ModFields::envf::table, 'd'), "Adjusts the input level", inGainDbValueText },
                       { "Rise", "e", ModFields::defaultOf (ModFields::envf::table, 'e'), "Controls the smoothness of the attack portion",
                         percentFloorValueText },
                       { "Fall", "f", ModFields::defaultOf (ModFields::envf::table, 'f'), "Controls the smoothness of the release portion",
                         percentFloorValueText },
                       { "Delay", "g", ModFields::defaultOf (ModFields::envf::table, 'g'), "Sets the delay time", expTimeValueText } },
                     juce::SharedResourcePointer<KwGuiPalette>()->envfColour, 2, static_cast<double> (0.75f), "Medium")
{
    for (int i = 0; i < numKnobs; ++i)
    {
        // Two slots side by side take the knob's full width here.
        auto& knob = getKnob (i);
        knob.getProperties().set ("fontsize", static_cast<double> (1.4f));
        knob.modSlotShare = 1.0f;
        // Lays the knob out again by hand with the slot share just set.
        knob.resized();
    }
}

Mod_EnvfNumboxPanel::~Mod_EnvfNumboxPanel() = default;

void Mod_EnvfNumboxPanel::attachToState (juce::ValueTree unitTree, StateBinder* binder, const juce::String& prefix)
{
    SourceKnobRow::attachToState (unitTree, binder, prefix);
    getKnob (inGainKnob).slider.getProperties().set ("biflag", 1.0);
}

void Mod_EnvfNumboxPanel::resized()
{
    const int w = getWidth(), h = getHeight();
    // The second row and column take what is left after the first, so rounding never opens a gap.
    // With a width of 203 and a margin of 2, gw is 200 and the columns are 100 each.
    const int mx = juce::jmin (juce::jlimit (1, 8, LayoutShare::inFloat (w, 0.01f)), w - 1);
    const int gw = w - 1 - mx;
    const int h2 = juce::jmax (h - 2, 0);
    const int r1 = juce::jmin (LayoutShare::inFloat (h2, 0.5f), h2), r2 = h2 - r1;
    const int c1 = juce::jmin (LayoutShare::inFloat (gw, 0.5f), gw);
    const int k = LayoutShare::inFloat (r1, 0.03f);

    // Counter-clockwise from the top left.
    const juce::Rectangle<int> cells[numKnobs] { { mx, 1, c1, r1 },
                                                 { mx, r1 + 1, c1, r2 },
                                                 { mx + c1, r1 + 1, gw - c1, r2 },
                                                 { mx + c1, 1, gw - c1, r1 } };

    for (int i = 0; i < numKnobs; ++i)
    {
        const auto& cell = cells[i];
        const int iw = juce::jmax (cell.getWidth() - 2 * k, 0), ih = juce::jmax (cell.getHeight() - 2 * k, 0);
        // The caption is capped at the cell's inner height and the gap at what remains below it,
        // so the knob's height cannot go negative in a tiny cell.
        const int lh = juce::jmin (LayoutShare::inFloat (ih, 0.28f), ih);
        getLabel (i).setBounds (cell.getX() + k, cell.getY() + k, iw, lh);
        const int s = juce::jmin (LayoutShare::inFloat (lh, 0.15f), ih - lh);
        getKnob (i).setBounds (cell.getX() + k, cell.getY() + k + lh + s, iw, ih - lh - s);
    }
}
