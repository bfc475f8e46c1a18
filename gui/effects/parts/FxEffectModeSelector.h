#pragma once

#include "gui/controls/KwModeSelectorBase.h"

/** The mode selectors of the filter, distortion, lo-fi and scope units: N radio buttons over a
    hidden slider bound to the unit's selector key (default 0, range 0..N - 1, step 1). Every read
    of the stored value takes the nearest position, clamped, so a stale or foreign value never
    picks a button past the end.

    Two kinds: dark buttons that follow a stored change at the next message, and grey framed
    buttons that follow it 100 ms later and tell their owner 10 ms after that. An owner that
    reacts to the mode installs onIndexChange. */
class FxEffectModeSelector : public KwModeSelectorBase
{
public:
    void bindToState (juce::ValueTree unitTree, StateBinder* binder, const juce::String& key, int defaultIndex = 0);

protected:
    FxEffectModeSelector (Table selectorTable, std::shared_ptr<juce::LookAndFeel> buttonLook, bool column);

    /** Dark buttons on a dark strip, lighting up when on, in a row; they follow at the next message. */
    static Table darkTable (juce::StringArray captions, juce::StringArray tooltips, float rowShare);

    /** Grey buttons with rounded outer corners, joined where they touch, in a row or a column;
        they follow 100 ms after a change. */
    static Table greyTable (juce::StringArray captions, juce::StringArray tooltips, double fontSize, float share,
                            bool column);

    /** Edges where neighbours touch: first, middle and last buttons of a row or a column. */
    static std::vector<int> joinedEdges (int count, bool column);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxEffectModeSelector)
};
