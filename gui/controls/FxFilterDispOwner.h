#pragma once

/** A panel that carries a filter response display and lets its handle drive two knobs. The
    display finds the nearest enclosing owner and writes a press or drag through these two
    calls, horizontal first; each takes 0..1 and sets the knob's slider with notification, so
    the knob's binding carries the value into the state. */
class FxFilterDispOwner
{
public:
    virtual ~FxFilterDispOwner() = default;

    /** The knob across the display: the cutoff or centre frequency. */
    virtual void setHorizontalFromDisplay (double value) = 0;

    /** The knob up and down the display: resonance, Q, gain or width. */
    virtual void setVerticalFromDisplay (double value) = 0;
};
