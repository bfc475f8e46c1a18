#pragma once

#include "gui/modulation/random/SahDispPanel.h"

/** The trace of an envelope-follower unit's level: the random unit's trace in the follower's
    colours, without a centre line, running from its first tick whether or not audio runs. */
class EnvfDispPanel : public SahDispPanel
{
public:
    /** Reads the envelope-follower record at recordIndex (0..3) of engineData. */
    EnvfDispPanel (ModDataHandler* engineData, int recordIndex);
    ~EnvfDispPanel() override;

protected:
    Reading readRecord() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EnvfDispPanel)
};
