#pragma once

#include "gui/look/knobs/KwMasterStyleKnob.h"

/** The look of the master section's "In" and "Out" gain knobs. One shared instance. */
class KwCLAF_MasterKnob : public KwMasterStyleKnob
{
public:
    KwCLAF_MasterKnob() : KwMasterStyleKnob (faceStyle) {}

    static const MasterKnobStyle faceStyle;
};
