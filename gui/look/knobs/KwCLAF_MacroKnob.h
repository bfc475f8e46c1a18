#pragma once

#include "gui/look/knobs/KwMasterStyleKnob.h"

/** The look of every macro control's knob: the master knob's recipe over the slider's
    background colour, with a lighter disc, a longer pointer and lower "-" / "+" labels. One
    shared instance. */
class KwCLAF_MacroKnob : public KwMasterStyleKnob
{
public:
    KwCLAF_MacroKnob() : KwMasterStyleKnob (faceStyle) {}

    static const MasterKnobStyle faceStyle;
};
