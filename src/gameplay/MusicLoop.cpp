/*
 * Keeps no playback state; Audio decides whether anything changes.
 */
#include "gameplay/MusicLoop.h"

#include "platform/runtime/Audio.h"

void MusicLoop::OnEnable() { platform::Audio::PlayMusic(clip); }
