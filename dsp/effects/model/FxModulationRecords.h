/*
 * Holds the settings of the modulation and pitch effects, one plain struct per effect with its own
 * defaults. Each visitFields first lets visitHead pass on lane and power, then hands the visitor a
 * key character and a reference to each keyed field, so a visitor can read or change a record
 * without naming its members. Nothing here is virtual, so the caller must hold the concrete record
 * type. Keys are unique within a record, but other records reuse them with other meanings and
 * types: a key says something only together with its record.
 */
#pragma once

#include "dsp/effects/model/FxRecordFields.h"

/** 7 "CHORUS" (no waveform field: its "i" key is not stored) */
struct ChorusFxRecord : FxRecordHead
{
    RelaxedAtomic<float> highPass { 0.1033f };     // j
    RelaxedAtomic<float> lowPass { 0.96731f };     // l
    RelaxedAtomic<bool> invert { false };          // k
    ModulatedParam rate { 0.738f };                // c
    ModulatedParam delay { 0.25f };                // d
    ModulatedParam depth { 0.4f };                 // e
    ModulatedParam feedback { 0.0f };              // f
    ModulatedParam stereo { 1.0f };                // g
    ModulatedParam mix { 1.0f };                   // h

    // The visitor must accept CtrlSeqLane, RelaxedAtomic<float>, RelaxedAtomic<bool> and
    // ModulatedParam, through overloads or a template, since each call passes the field in its own
    // type. A field added above but not visited here stays unseen by every visitor.
    template <typename Visitor>
    void visitFields (Visitor&& visit)
    {
        // A named parameter is an lvalue, which visitHead needs for its Visitor&. The same visitor
        // object therefore sees head and fields, even when the caller passed a temporary;
        // forwarding that temporary here would not compile.
        visitHead (visit);
        visit ('j', highPass);
        visit ('l', lowPass);
        visit ('k', invert);
        visit ('c', rate);
        visit ('d', delay);
        visit ('e', depth);
        visit ('f', feedback);
        visit ('g', stereo);
        visit ('h', mix);
    }
};

/** 8 "TRI CHORUS" */
struct TriChorusFxRecord : FxRecordHead
{
    RelaxedAtomic<float> highPass { 0.234f };      // j
    RelaxedAtomic<float> lowPass { 0.674f };       // l
    ModulatedParam leftDepth { 0.5f };             // c
    ModulatedParam centreDepth { 0.5f };           // d
    ModulatedParam rightDepth { 0.5f };            // e
    ModulatedParam rate { 0.7f };                  // f
    ModulatedParam stereoWidth { 1.0f };           // g
    ModulatedParam mix { 1.0f };                   // h

    // Keys i and k have no field here. The letters do not line up with ChorusFxRecord either: f is
    // the rate here and the feedback there, so the two records cannot share a key table.
    template <typename Visitor>
    void visitFields (Visitor&& visit)
    {
        visitHead (visit);
        visit ('j', highPass);
        visit ('l', lowPass);
        visit ('c', leftDepth);
        visit ('d', centreDepth);
        visit ('e', rightDepth);
        visit ('f', rate);
        visit ('g', stereoWidth);
        visit ('h', mix);
    }
};

/** 9 "VIBRATO" */
struct VibratoFxRecord : FxRecordHead
{
    RelaxedAtomic<float> highPass { 0.0f };        // j
    RelaxedAtomic<float> lowPass { 1.0f };         // k
    ModulatedParam rate { 0.5f };                  // c
    ModulatedParam depth { 0.35f };                // d
    ModulatedParam stereoWidth { 0.0f };           // e
    ModulatedParam outputGain { 0.5f };            // f

    // The low pass is a float under k, where ChorusFxRecord keeps a bool and has its low pass
    // under l. The record has no mix, and f, the last modulated key, is the output gain.
    template <typename Visitor>
    void visitFields (Visitor&& visit)
    {
        visitHead (visit);
        visit ('j', highPass);
        visit ('k', lowPass);
        visit ('c', rate);
        visit ('d', depth);
        visit ('e', stereoWidth);
        visit ('f', outputGain);
    }
};

/** 10 "FLANGER" */
struct FlangerFxRecord : FxRecordHead
{
    RelaxedAtomic<int> waveform { 1 };             // i: LFO waveform
    RelaxedAtomic<float> highPass { 0.2f };        // j
    RelaxedAtomic<bool> invertFeedback { false };  // k
    ModulatedParam rate { 0.3f };                  // c
    ModulatedParam delay { 0.5f };                 // d
    ModulatedParam depth { 0.9f };                 // e
    ModulatedParam feedback { 0.7f };              // f
    ModulatedParam stereoWidth { 0.0f };           // g
    ModulatedParam mix { 1.0f };                   // h

    // Besides the types that ChorusFxRecord passes, the visitor also needs to take a plain
    // RelaxedAtomic<int> here, for the waveform.
    template <typename Visitor>
    void visitFields (Visitor&& visit)
    {
        visitHead (visit);
        visit ('i', waveform);
        visit ('j', highPass);
        visit ('k', invertFeedback);
        visit ('c', rate);
        visit ('d', delay);
        visit ('e', depth);
        visit ('f', feedback);
        visit ('g', stereoWidth);
        visit ('h', mix);
    }
};

/** 11 "BBPFLANGER" */
struct BbpFlangerFxRecord : FxRecordHead
{
    RelaxedAtomic<int> direction { 0 };            // i: up or down
    RelaxedAtomic<float> highPass { 0.0f };        // j
    RelaxedAtomic<bool> invertFeedback { false };  // k
    ModulatedParam rate { 0.2f };                  // c
    ModulatedParam depth { 0.5f };                 // d
    ModulatedParam feedback { 0.7f };              // e
    ModulatedParam stereoWidth { 0.0f };           // f
    ModulatedParam outputGain { 0.5f };            // g
    ModulatedParam mix { 0.5f };                   // h

    // Without a delay field, the modulated keys sit one letter earlier than in FlangerFxRecord:
    // depth is d instead of e, feedback e instead of f, stereoWidth f instead of g. The outputGain
    // takes the g this frees, so mix is h in both.
    template <typename Visitor>
    void visitFields (Visitor&& visit)
    {
        visitHead (visit);
        visit ('i', direction);
        visit ('j', highPass);
        visit ('k', invertFeedback);
        visit ('c', rate);
        visit ('d', depth);
        visit ('e', feedback);
        visit ('f', stereoWidth);
        visit ('g', outputGain);
        visit ('h', mix);
    }
};

/** 12 "PHASER" */
struct PhaserFxRecord : FxRecordHead
{
    RelaxedAtomic<int> waveform { 0 };             // i: LFO waveform
    // An integer under j, the key that holds a float high pass in both flanger records; a visitor
    // that picks its conversion by key alone would treat one of them wrongly.
    RelaxedAtomic<int> stages { 0 };               // j: number of stages
    RelaxedAtomic<bool> invertFeedback { false };  // k
    ModulatedParam rate { 0.41f };                 // c
    ModulatedParam centreFrequency { 0.481f };     // d
    ModulatedParam depth { 0.8f };                 // e
    ModulatedParam feedback { 0.15f };             // f
    ModulatedParam stereoWidth { 0.0f };           // g
    ModulatedParam mix { 1.0f };                   // h

    template <typename Visitor>
    void visitFields (Visitor&& visit)
    {
        visitHead (visit);
        visit ('i', waveform);
        visit ('j', stages);
        visit ('k', invertFeedback);
        visit ('c', rate);
        visit ('d', centreFrequency);
        visit ('e', depth);
        visit ('f', feedback);
        visit ('g', stereoWidth);
        visit ('h', mix);
    }
};

/** 14 "TREPAN" */
struct TremoloPanFxRecord : FxRecordHead
{
    RelaxedAtomic<bool> sync { true };             // i
    RelaxedAtomic<int> clock { 0 };                // j
    RelaxedAtomic<int> waveform { 0 };             // h
    ModulatedParam rate { 0.5f };                  // c
    // An index held in a modulated field: its default of 4.0 lies outside the 0..1 span of the
    // other modulated defaults, so code that handles these fields alike cannot assume that span.
    ModulatedParam syncNote { 4.0f };              // k: synced note value index
    ModulatedParam depth { 1.0f };                 // d
    ModulatedParam startPhase { 0.0f };            // e
    ModulatedParam shape { 0.0f };                 // g
    ModulatedParam stereoOffset { 0.0f };          // f: left-right offset
    ModulatedParam outputGain { 0.5f };            // l

    // Raised when what the waveform picture shows changes: by the data handler for edits,
    // undo and loads of those keys, and by the unit. The display clears it.
    RelaxedAtomic<bool> displayChanged { false };

    // Both rate and syncNote are visited whatever sync holds, so switching sync loses neither
    // value. displayChanged has no key and is not visited: a visitor that changes a field does not
    // raise it by that alone, and its caller has to see to the flag.
    template <typename Visitor>
    void visitFields (Visitor&& visit)
    {
        visitHead (visit);
        visit ('i', sync);
        visit ('j', clock);
        // The keys from here on follow neither the alphabet nor the other records: h is the
        // waveform, not a mix, and g (shape) comes before f (stereoOffset). A visitor should go by
        // key, not by position.
        visit ('h', waveform);
        visit ('c', rate);
        visit ('k', syncNote);
        visit ('d', depth);
        visit ('e', startPhase);
        visit ('g', shape);
        visit ('f', stereoOffset);
        visit ('l', outputGain);
    }
};

/** 13 "DUAL COMB" */
struct DualCombFxRecord : FxRecordHead
{
    RelaxedAtomic<bool> longRange1 { false };      // i
    RelaxedAtomic<bool> longRange2 { false };      // j
    RelaxedAtomic<bool> crossFeedback { false };   // k
    ModulatedParam delay1 { 0.3f };                // c
    ModulatedParam delay2 { 0.3f };                // d
    ModulatedParam feedback { 0.5f };              // e
    ModulatedParam tone { 0.5f };                  // f: tone of the feedback
    ModulatedParam outputGain { 0.5f };            // g
    ModulatedParam mix { 0.5f };                   // h

    // The delays and their range switches have separate keys (c and d, i and j), while feedback,
    // tone, outputGain and mix exist once for the whole unit. The three switches are bools, so j
    // and k must not be read as the filter settings they are in VibratoFxRecord.
    template <typename Visitor>
    void visitFields (Visitor&& visit)
    {
        visitHead (visit);
        visit ('i', longRange1);
        visit ('j', longRange2);
        visit ('k', crossFeedback);
        visit ('c', delay1);
        visit ('d', delay2);
        visit ('e', feedback);
        visit ('f', tone);
        visit ('g', outputGain);
        visit ('h', mix);
    }
};

/** 25 "PITCH SHIFTER" */
struct PitchShifterFxRecord : FxRecordHead
{
    ModulatedParam tune { 0.0f };                  // c
    ModulatedParam fine { 0.5f };                  // d
    ModulatedParam grainSize { 0.5f };             // e
    ModulatedParam mix { 1.0f };                   // f

    // Apart from the head, this record passes only ModulatedParam fields. Its mix is f, not the h
    // of the chorus and flanger records.
    template <typename Visitor>
    void visitFields (Visitor&& visit)
    {
        visitHead (visit);
        visit ('c', tune);
        visit ('d', fine);
        visit ('e', grainSize);
        visit ('f', mix);
    }
};

/** 26 "FREQ SHIFTER" */
struct FreqShifterFxRecord : FxRecordHead
{
    ModulatedParam frequency { 0.5f };             // c
    ModulatedParam fine { 0.5f };                  // d
    ModulatedParam stereoOffset { 0.5f };          // e: left-right offset
    ModulatedParam sideband { 1.0f };              // g
    ModulatedParam mix { 1.0f };                   // f

    // The first two keys match PitchShifterFxRecord in position only: c defaults to 0.5 here and
    // to 0.0 there, so defaults belong to the record and not to the key.
    template <typename Visitor>
    void visitFields (Visitor&& visit)
    {
        visitHead (visit);
        visit ('c', frequency);
        visit ('d', fine);
        visit ('e', stereoOffset);
        // Visited before f, so a visitor that writes in call order puts g ahead of f.
        visit ('g', sideband);
        visit ('f', mix);
    }
};
