#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class EqBandHandle;

/** What carries band handles and drags them: a pressed handle finds its nearest enclosing
    owner and hands it the press. */
class EqBandHandleOwner
{
public:
    virtual ~EqBandHandleOwner() = default;

    /** A left press on handle; e is relative to the handle's parent. */
    virtual void bandHandlePressed (EqBandHandle& handle, const juce::MouseEvent& e) = 0;
};
