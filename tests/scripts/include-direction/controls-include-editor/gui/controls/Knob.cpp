#include "gui/shell/KWCorvelAudioProcessorEditor.h"
