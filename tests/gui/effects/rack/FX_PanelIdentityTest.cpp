#include "dsp/effects/model/FxDataHandler.h"
#include "gui/effects/rack/FxUnitPanelFactory.h"

#include <gtest/gtest.h>

/** The identity of each filter, EQ and utility panel as the factory builds it: its title, the
    title's font size, the unit's width factor and its preset extension. A type the factory no
    longer builds (a lost row leaves an empty place in the rack) fails. */
TEST (FxPanelIdentity, TheFactoryBuildsEachTypeWithItsTitleSizeWidthAndExtension)
{
    struct Row
    {
        int type;
        const char* title;
        double titleSize;
        float widthFactor;
        const char* extension;
    };

    const Row rows[] {
        { 0, "M-FILTER", 0.85, 0.6f, ".fxmfilter" },  { 15, "BIQUAD", 0.85, 1.0f, ".fxbiquad" },
        { 16, "LADDER", 0.85, 1.0f, ".fxladder" },     { 17, "3BAND EQ", 0.85, 1.35f, ".fx3band" },
        { 18, "FORMANT", 0.78, 1.02f, ".fxformant" },  { 19, "TILT EQ", 0.85, 1.1f, ".fxtilt" },
        { 34, "UTILITY", 0.85, 0.45f, ".fxutil" },     { 35, "HAAS", 0.85, 0.45f, ".fxhaas" },
        { 36, "BASSMONO", 0.8, 0.45f, ".fxbassm" },
        { 20, "LOFI", 0.85, 1.33f, ".fxlofi" },        { 29, "ENV SHAPER", 0.7, 0.45f, ".fxenvshp" },
        { 30, "LIMITER", 0.85, 0.45f, ".fxlimit" },
    };

    juce::UndoManager undoManager;
    FxDataHandler fxData { &undoManager };
    for (const auto& row : rows)
    {
        auto panel = FxUnitPanelFactory::create (row.type, &fxData);
        ASSERT_NE (panel, nullptr) << row.type;

        EXPECT_EQ (panel->unitId, row.type);
        EXPECT_EQ (panel->titleLabel.getText(), row.title) << row.type;
        EXPECT_DOUBLE_EQ (static_cast<double> (panel->titleLabel.getProperties()["fontsize"]),
                          static_cast<double> (static_cast<float> (row.titleSize)))
            << row.type;
        EXPECT_FLOAT_EQ (panel->getWidthFactor(), row.widthFactor) << row.type;
        EXPECT_EQ (panel->unitPresetExtension, row.extension) << row.type;
        EXPECT_EQ (panel->keyPrefix, panel->prefixTable->fxPrefix (row.type)) << row.type;
        EXPECT_EQ (panel->unitTree.getType().toString(), panel->keyPrefix) << row.type;
    }
}
