// Small synthesised sounds for front ends without authored audio: a button click, a pickup chime, a hit
// thump and a quiet looping tune. Deterministic: the same call gives the same samples.
#pragma once

#include "engine/audio/AudioClip.h"

namespace engine::SynthClips {

AudioClipRef Click(int sampleRate = 44100);
AudioClipRef Pickup(int sampleRate = 44100);
AudioClipRef Hit(int sampleRate = 44100);
// A whole number of bars, so that it loops without a seam.
AudioClipRef MusicLoop(int sampleRate = 44100);

}  // namespace engine::SynthClips
