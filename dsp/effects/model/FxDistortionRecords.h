#pragma once

#include "dsp/effects/model/FxRecordFields.h"

/** 20 "LOFI" */
struct LofiFxRecord : FxRecordHead
{
    RelaxedAtomic<int> mode { 0 };                 // i
    RelaxedAtomic<float> highPass { 0.0f };        // g
    RelaxedAtomic<float> lowPass { 1.0f };         // h
    ModulatedParam sampleRate { 1.0f };            // c
    ModulatedParam bitDepth { 1.0f };              // d
    ModulatedParam quality { 1.0f };               // e
    ModulatedParam mix { 1.0f };                   // f

    // Published by the unit: it stores both numbers, then raises the flag with storeRelease; the
    // display takes the flag with exchangeAcquire before it reads them.
    RelaxedAtomic<bool> displayChanged { true };
    RelaxedAtomic<int> displaySampleRate { 44100 };   // effective rate in Hz
    RelaxedAtomic<int> displayLevelCount { 65535 };   // quantisation levels

    template <typename Visitor>
    void visitFields (Visitor&& visit)
    {
        visitHead (visit);
        visit ('i', mode);
        visit ('g', highPass);
        visit ('h', lowPass);
        visit ('c', sampleRate);
        visit ('d', bitDepth);
        visit ('e', quality);
        visit ('f', mix);
    }
};

/** 21 "CLIPPER" */
struct ClipperFxRecord : FxRecordHead
{
    RelaxedAtomic<int> mode { 0 };                 // h
    RelaxedAtomic<float> highPass { 0.0f };        // f
    RelaxedAtomic<float> lowPass { 1.0f };         // g
    ModulatedParam drive { 0.0f };                 // c
    ModulatedParam outputGain { 0.5f };            // d
    ModulatedParam mix { 1.0f };                   // e

    template <typename Visitor>
    void visitFields (Visitor&& visit)
    {
        visitHead (visit);
        visit ('h', mode);
        visit ('f', highPass);
        visit ('g', lowPass);
        visit ('c', drive);
        visit ('d', outputGain);
        visit ('e', mix);
    }
};

/** 22 "OD/DIST" */
struct DriveFxRecord : FxRecordHead
{
    RelaxedAtomic<int> mode { 0 };                 // f
    RelaxedAtomic<float> lowGain { 0.5f };         // j
    RelaxedAtomic<float> midGain { 0.5f };         // k
    RelaxedAtomic<float> highGain { 0.5f };        // l
    ModulatedParam drive { 0.0f };                 // c
    ModulatedParam outputGain { 0.5f };            // d
    ModulatedParam mix { 1.0f };                   // e

    template <typename Visitor>
    void visitFields (Visitor&& visit)
    {
        visitHead (visit);
        visit ('f', mode);
        visit ('j', lowGain);
        visit ('k', midGain);
        visit ('l', highGain);
        visit ('c', drive);
        visit ('d', outputGain);
        visit ('e', mix);
    }
};

/** 23 "FOLDDIST" */
struct WavefolderFxRecord : FxRecordHead
{
    // The drive the unit currently folds with, published for the panel's fold curve.
    RelaxedAtomic<float> displayDrive { 0.0f };
    RelaxedAtomic<float> highPass { 0.0f };        // f
    RelaxedAtomic<float> lowPass { 1.0f };         // g
    ModulatedParam drive { 0.0f };                 // c
    ModulatedParam outputGain { 0.5f };            // d
    ModulatedParam mix { 1.0f };                   // e

    template <typename Visitor>
    void visitFields (Visitor&& visit)
    {
        visitHead (visit);
        visit ('f', highPass);
        visit ('g', lowPass);
        visit ('c', drive);
        visit ('d', outputGain);
        visit ('e', mix);
    }
};

/** 24 "PULSEMOD" */
struct PulseModFxRecord : FxRecordHead
{
    RelaxedAtomic<int> rectifierMode { 0 };        // i
    RelaxedAtomic<float> highPass { 0.1033f };     // j
    RelaxedAtomic<float> lowPass { 0.96731f };     // k
    ModulatedParam pulseWidth { 0.5f };            // c
    ModulatedParam train { 0.5f };                 // d
    ModulatedParam amplitude { 0.8f };             // e
    ModulatedParam outputGain { 0.5f };            // f
    ModulatedParam mix { 1.0f };                   // g

    template <typename Visitor>
    void visitFields (Visitor&& visit)
    {
        visitHead (visit);
        visit ('i', rectifierMode);
        visit ('j', highPass);
        visit ('k', lowPass);
        visit ('c', pulseWidth);
        visit ('d', train);
        visit ('e', amplitude);
        visit ('f', outputGain);
        visit ('g', mix);
    }
};
