// The VST 2.4 declarations the modules build with: fst's header, completed.
//
// fst 0.122 gives every constant it had not yet identified a placeholder (100000 plus its line
// number, or 0 for a flag) that no host understands, and lays out the host's time info with two
// fields its real layout lacks. Its declarations go into a namespace of their own; the real
// values, declared beside it, hide its placeholders from qualified lookup (`Vst2::effSetBypass`
// finds ours), and every other name is found through the using-directive. JUCE includes this
// inside its namespace Vst2. cmake/Vst2NumbersCheck.cmake fails the build when a constant JUCE's
// VST2 client uses is still one of fst's placeholders.
#pragma once

namespace fst
{
#include <pluginterfaces/fst/aeffectx.h>
}

using namespace fst;

#define KW_VST24(type, name, value) constexpr type name = static_cast<type> (value);

// Effect opcodes
KW_VST24 (t_fstPluginOpcode, effEditDraw, 16)
KW_VST24 (t_fstPluginOpcode, effEditMouse, 17)
KW_VST24 (t_fstPluginOpcode, effEditTop, 20)
KW_VST24 (t_fstPluginOpcode, effEditSleep, 21)
KW_VST24 (t_fstPluginOpcode, effConnectInput, 31)
KW_VST24 (t_fstPluginOpcode, effConnectOutput, 32)
KW_VST24 (t_fstPluginOpcode, effSetBypass, 44)
KW_VST24 (t_fstPluginOpcode, effGetTailSize, 52)
KW_VST24 (t_fstPluginOpcode, effIdle, 53)
KW_VST24 (t_fstPluginOpcode, effKeysRequired, 57)
KW_VST24 (t_fstPluginOpcode, effBeginSetProgram, 67)
KW_VST24 (t_fstPluginOpcode, effEndSetProgram, 68)
KW_VST24 (t_fstPluginOpcode, effGetNumMidiInputChannels, 78)
KW_VST24 (t_fstPluginOpcode, effGetNumMidiOutputChannels, 79)

// Host opcodes
KW_VST24 (t_fstHostOpcode, audioMasterIdle, 3)
KW_VST24 (t_fstHostOpcode, audioMasterPinConnected, 4)
KW_VST24 (t_fstHostOpcode, audioMasterSetTime, 9)
KW_VST24 (t_fstHostOpcode, audioMasterGetNumAutomatableParameters, 11)
KW_VST24 (t_fstHostOpcode, audioMasterGetParameterQuantization, 12)
KW_VST24 (t_fstHostOpcode, audioMasterIOChanged, 13)
KW_VST24 (t_fstHostOpcode, audioMasterNeedIdle, 14)
KW_VST24 (t_fstHostOpcode, audioMasterGetInputLatency, 18)
KW_VST24 (t_fstHostOpcode, audioMasterGetOutputLatency, 19)
KW_VST24 (t_fstHostOpcode, audioMasterGetPreviousPlug, 20)
KW_VST24 (t_fstHostOpcode, audioMasterGetNextPlug, 21)
KW_VST24 (t_fstHostOpcode, audioMasterWillReplaceOrAccumulate, 22)
KW_VST24 (t_fstHostOpcode, audioMasterGetAutomationState, 24)
KW_VST24 (t_fstHostOpcode, audioMasterOfflineStart, 25)
KW_VST24 (t_fstHostOpcode, audioMasterOfflineRead, 26)
KW_VST24 (t_fstHostOpcode, audioMasterOfflineWrite, 27)
KW_VST24 (t_fstHostOpcode, audioMasterOfflineGetCurrentPass, 28)
KW_VST24 (t_fstHostOpcode, audioMasterOfflineGetCurrentMetaPass, 29)
KW_VST24 (t_fstHostOpcode, audioMasterSetOutputSampleRate, 30)
KW_VST24 (t_fstHostOpcode, audioMasterGetOutputSpeakerArrangement, 31)
KW_VST24 (t_fstHostOpcode, audioMasterVendorSpecific, 35)
KW_VST24 (t_fstHostOpcode, audioMasterSetIcon, 36)
KW_VST24 (t_fstHostOpcode, audioMasterGetLanguage, 38)
KW_VST24 (t_fstHostOpcode, audioMasterOpenWindow, 39)
KW_VST24 (t_fstHostOpcode, audioMasterCloseWindow, 40)
KW_VST24 (t_fstHostOpcode, audioMasterGetDirectory, 41)
KW_VST24 (t_fstHostOpcode, audioMasterUpdateDisplay, 42)
KW_VST24 (t_fstHostOpcode, audioMasterOpenFileSelector, 45)
KW_VST24 (t_fstHostOpcode, audioMasterCloseFileSelector, 46)
KW_VST24 (t_fstHostOpcode, audioMasterEditFile, 47)
KW_VST24 (t_fstHostOpcode, audioMasterGetChunkFile, 48)
KW_VST24 (t_fstHostOpcode, audioMasterGetInputSpeakerArrangement, 49)

// Speaker arrangements
KW_VST24 (t_fstSpeakerArrangementType, kSpeakerArrStereoSurround, 2)
KW_VST24 (t_fstSpeakerArrangementType, kSpeakerArrStereoCenter, 3)
KW_VST24 (t_fstSpeakerArrangementType, kSpeakerArrStereoSide, 4)
KW_VST24 (t_fstSpeakerArrangementType, kSpeakerArrStereoCLfe, 5)
KW_VST24 (t_fstSpeakerArrangementType, kSpeakerArr30Cine, 6)
KW_VST24 (t_fstSpeakerArrangementType, kSpeakerArr30Music, 7)
KW_VST24 (t_fstSpeakerArrangementType, kSpeakerArr31Cine, 8)
KW_VST24 (t_fstSpeakerArrangementType, kSpeakerArr31Music, 9)
KW_VST24 (t_fstSpeakerArrangementType, kSpeakerArr40Cine, 10)
KW_VST24 (t_fstSpeakerArrangementType, kSpeakerArr40Music, 11)
KW_VST24 (t_fstSpeakerArrangementType, kSpeakerArr41Cine, 12)
KW_VST24 (t_fstSpeakerArrangementType, kSpeakerArr41Music, 13)
KW_VST24 (t_fstSpeakerArrangementType, kSpeakerArr50, 14)
KW_VST24 (t_fstSpeakerArrangementType, kSpeakerArr51, 15)
KW_VST24 (t_fstSpeakerArrangementType, kSpeakerArr60Cine, 16)
KW_VST24 (t_fstSpeakerArrangementType, kSpeakerArr60Music, 17)
KW_VST24 (t_fstSpeakerArrangementType, kSpeakerArr61Cine, 18)
KW_VST24 (t_fstSpeakerArrangementType, kSpeakerArr61Music, 19)
KW_VST24 (t_fstSpeakerArrangementType, kSpeakerArr70Cine, 20)
KW_VST24 (t_fstSpeakerArrangementType, kSpeakerArr70Music, 21)
KW_VST24 (t_fstSpeakerArrangementType, kSpeakerArr71Cine, 22)
KW_VST24 (t_fstSpeakerArrangementType, kSpeakerArr71Music, 23)
KW_VST24 (t_fstSpeakerArrangementType, kSpeakerArr80Cine, 24)
KW_VST24 (t_fstSpeakerArrangementType, kSpeakerArr80Music, 25)
KW_VST24 (t_fstSpeakerArrangementType, kSpeakerArr81Cine, 26)
KW_VST24 (t_fstSpeakerArrangementType, kSpeakerArr81Music, 27)

// Speaker types
KW_VST24 (t_fstSpeakerArrangementType, kSpeakerC, 3)
KW_VST24 (t_fstSpeakerArrangementType, kSpeakerLfe, 4)
KW_VST24 (t_fstSpeakerArrangementType, kSpeakerLs, 5)
KW_VST24 (t_fstSpeakerArrangementType, kSpeakerRs, 6)
KW_VST24 (t_fstSpeakerArrangementType, kSpeakerLc, 7)
KW_VST24 (t_fstSpeakerArrangementType, kSpeakerRc, 8)
KW_VST24 (t_fstSpeakerArrangementType, kSpeakerS, 9)
KW_VST24 (t_fstSpeakerArrangementType, kSpeakerSl, 10)
KW_VST24 (t_fstSpeakerArrangementType, kSpeakerSr, 11)
KW_VST24 (t_fstSpeakerArrangementType, kSpeakerTm, 12)
KW_VST24 (t_fstSpeakerArrangementType, kSpeakerTfl, 13)
KW_VST24 (t_fstSpeakerArrangementType, kSpeakerTfc, 14)
KW_VST24 (t_fstSpeakerArrangementType, kSpeakerTfr, 15)
KW_VST24 (t_fstSpeakerArrangementType, kSpeakerTrl, 16)
KW_VST24 (t_fstSpeakerArrangementType, kSpeakerTrc, 17)
KW_VST24 (t_fstSpeakerArrangementType, kSpeakerTrr, 18)
KW_VST24 (t_fstSpeakerArrangementType, kSpeakerLfe2, 19)
KW_VST24 (t_fstSpeakerArrangementType, kSpeakerUndefined, 0x7fffffff)

// SMPTE frame rates in the host's time info
KW_VST24 (t_fstSmpteFrameRates, kVstSmpte24fps, 0)
KW_VST24 (t_fstSmpteFrameRates, kVstSmpte25fps, 1)
KW_VST24 (t_fstSmpteFrameRates, kVstSmpte2997fps, 2)
KW_VST24 (t_fstSmpteFrameRates, kVstSmpte30fps, 3)
KW_VST24 (t_fstSmpteFrameRates, kVstSmpte2997dfps, 4)
KW_VST24 (t_fstSmpteFrameRates, kVstSmpte30dfps, 5)
KW_VST24 (t_fstSmpteFrameRates, kVstSmpteFilm16mm, 6)
KW_VST24 (t_fstSmpteFrameRates, kVstSmpteFilm35mm, 7)
KW_VST24 (t_fstSmpteFrameRates, kVstSmpte239fps, 10)
KW_VST24 (t_fstSmpteFrameRates, kVstSmpte249fps, 11)
KW_VST24 (t_fstSmpteFrameRates, kVstSmpte599fps, 12)
KW_VST24 (t_fstSmpteFrameRates, kVstSmpte60fps, 13)

// Pin, time-info and automation flags, process level and language
KW_VST24 (int, kVstPinIsActive, 1 << 0)
KW_VST24 (int, kVstPinIsStereo, 1 << 1)
KW_VST24 (int, kVstPinUseSpeaker, 1 << 2)
KW_VST24 (int, kVstAutomationReading, 1 << 6)
KW_VST24 (int, kVstAutomationWriting, 1 << 7)
KW_VST24 (int, kVstAutomationUnsupported, 0)
KW_VST24 (int, kVstProcessLevelUser, 1)
KW_VST24 (int, kVstLangEnglish, 1)

#undef KW_VST24

/** The host's time info as hosts lay it out: fst places the SMPTE offset and frame rate past its
    end, where reading them would read beyond the host's struct. */
struct Vst24TimeInfo
{
    double samplePos;
    double sampleRate;
    double nanoSeconds;
    double ppqPos;
    double tempo;
    double barStartPos;
    double cycleStartPos;
    double cycleEndPos;
    t_fstInt32 timeSigNumerator;
    t_fstInt32 timeSigDenominator;
    t_fstInt32 smpteOffset;
    t_fstInt32 smpteFrameRate;
    t_fstInt32 samplesToNextClock;
    t_fstInt32 flags;
};

static_assert (sizeof (Vst24TimeInfo) == 88, "the host's time info is 88 bytes");

using VstTimeInfo = Vst24TimeInfo;
