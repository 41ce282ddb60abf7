#!/usr/bin/env python3
"""Synthesises the game's sounds: assets/sounds/*.wav.  python3 scripts/make_sounds.py

Every clip is made here from sine, square and noise waves with envelopes and simple
filters (the standard library only: wave, math, struct, random with a fixed seed, so a
run writes the same files). Mono, 16-bit, 22.05 kHz. Effects peak at -3 dBFS and music loops
at -7 dBFS, so that a hit, the collapse and the loop mixed together stay clear of clipping
and the effects stand over the music; the loops are a whole number of bars long and
their notes' tails wrap round to the start, so they repeat without a seam.

Names, as the game asks for them (LevelFeedback, FeedbackSettings, the scenes' MusicLoop):
  hit_fire hit_water hit_electric hit_gas hit_car hit_window hit   a hit of each hazard type
  combo collapse win lose                                          the level's moments
  ui_tap                                                           a finger on any control
  music_level1 music_level2 music_level3                           one loop per level scene
"""

import math
import os
import random
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sounds")
TAU = 2.0 * math.pi


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix(into, clip, at=0.0, gain=1.0, wrap=False):
    """Adds clip into the buffer from `at` seconds; with wrap, what runs past the end wraps."""
    start = int(at * RATE)
    n = len(into)
    for i, v in enumerate(clip):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        into[j] += v * gain
    return into


def env(n, attack, decay, curve=1.0):
    """An attack of `attack` seconds, then an exponential fall to silence over the rest."""
    a = max(1, int(attack * RATE))
    out = []
    for i in range(n):
        if i < a:
            out.append(i / a)
        else:
            t = (i - a) / max(1, n - a)
            out.append(math.exp(-decay * t) * (1.0 - t) ** curve)
    return out


def tone(freq, seconds, shape="sine", attack=0.005, decay=4.0, slide=0.0, vibrato=0.0):
    """A note; slide moves the pitch by that factor over the note (0.5: an octave down)."""
    n = int(seconds * RATE)
    e = env(n, attack, decay)
    phase = 0.0
    out = []
    for i in range(n):
        t = i / n
        f = freq * (1.0 + (slide - 1.0) * t if slide else 1.0)
        if vibrato:
            f *= 1.0 + 0.01 * math.sin(TAU * vibrato * i / RATE)
        phase += f / RATE
        p = phase % 1.0
        if shape == "sine":
            v = math.sin(TAU * p)
        elif shape == "square":
            v = 0.6 if p < 0.5 else -0.6
        elif shape == "saw":
            v = 2.0 * p - 1.0
        elif shape == "triangle":
            v = 4.0 * abs(p - 0.5) - 1.0
        else:
            raise ValueError(shape)
        out.append(v * e[i])
    return out


def noise(seconds, rng, attack=0.002, decay=6.0):
    n = int(seconds * RATE)
    e = env(n, attack, decay)
    return [rng.uniform(-1.0, 1.0) * e[i] for i in range(n)]


def lowpass(samples, cutoff, end_cutoff=None):
    """One-pole low-pass; the cutoff may glide to end_cutoff over the clip."""
    out = []
    y = 0.0
    n = len(samples)
    for i, x in enumerate(samples):
        c = cutoff if end_cutoff is None else cutoff + (end_cutoff - cutoff) * i / max(1, n - 1)
        a = 1.0 - math.exp(-TAU * c / RATE)
        y += a * (x - y)
        out.append(y)
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return [x - l for x, l in zip(samples, low)]


def normalise(samples, peak):
    top = max(abs(v) for v in samples) or 1.0
    return [v * peak / top for v in samples]


def fade_out(samples, seconds=0.01):
    n = min(len(samples), int(seconds * RATE))
    for i in range(n):
        samples[len(samples) - 1 - i] *= i / n
    return samples


def write(name, samples, peak=0.71):
    samples = normalise(samples, peak)
    os.makedirs(OUT, exist_ok=True)
    with wave.open(os.path.join(OUT, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(v * 32767))) for v in samples))


def note(semitones_from_a4):
    return 440.0 * 2.0 ** (semitones_from_a4 / 12.0)


# --- effects -------------------------------------------------------------------------------


def hit_fire(rng):
    # A whoosh of low noise, crackles of short pops over it.
    out = lowpass(noise(0.55, rng, attack=0.02, decay=3.0), 1800, 500)
    for _ in range(26):
        pop = highpass(noise(0.012, rng, decay=8.0), 1500)
        mix(out, pop, rng.uniform(0.0, 0.45), rng.uniform(0.3, 0.9))
    return fade_out(out)


def hit_water(rng):
    # A splash (noise falling in brightness) and rising bubbles.
    out = lowpass(noise(0.5, rng, attack=0.004, decay=5.0), 4000, 600)
    for k in range(7):
        f = rng.uniform(300, 700)
        mix(out, tone(f, 0.07, decay=5.0, slide=1.8), 0.05 + k * 0.05, 0.35)
    return fade_out(out)


def hit_electric(rng):
    # A buzzing zap: a square wave whose pitch jitters, with crackle.
    n = int(0.42 * RATE)
    e = env(n, 0.002, 3.5)
    out = []
    phase = 0.0
    for i in range(n):
        if i % 220 == 0:
            f = rng.uniform(90, 260)
        phase += f / RATE
        v = (0.7 if phase % 1.0 < 0.5 else -0.7) + rng.uniform(-0.35, 0.35)
        out.append(v * e[i])
    out = lowpass(out, 5000)
    mix(out, tone(1400, 0.12, "square", decay=6.0, slide=0.4), 0.0, 0.3)
    return fade_out(out)


def hit_gas(rng):
    # A deep boom and a long hiss.
    out = tone(70, 0.7, decay=4.0, slide=0.5)
    mix(out, highpass(noise(0.7, rng, attack=0.03, decay=3.0), 2500), 0.0, 0.5)
    return fade_out(out)


def hit_car(rng):
    # A heavy thud with a metallic ring of inharmonic partials.
    out = tone(90, 0.6, decay=6.0, slide=0.45)
    mix(out, lowpass(noise(0.15, rng, decay=10.0), 1200), 0.0, 0.8)
    for ratio, gain in ((1.0, 0.25), (2.76, 0.18), (5.40, 0.12), (8.93, 0.08)):
        mix(out, tone(310 * ratio, 0.6, decay=5.0), 0.01, gain)
    return fade_out(out)


def hit_window(rng):
    # Glass: a sharp crack, then many bright shards falling.
    out = highpass(noise(0.05, rng, decay=12.0), 2000)
    out += [0.0] * int(0.7 * RATE)
    for _ in range(34):
        f = rng.uniform(2200, 6500)
        mix(out, tone(f, rng.uniform(0.05, 0.25), decay=7.0), rng.uniform(0.0, 0.55), rng.uniform(0.1, 0.35))
    return fade_out(out)


def hit(rng):
    out = tone(120, 0.3, decay=7.0, slide=0.5)
    mix(out, lowpass(noise(0.08, rng, decay=10.0), 1500), 0.0, 0.6)
    return fade_out(out)


def combo(rng):
    # A bright rising arpeggio with a shimmer on its top note.
    out = silence(0.75)
    for k, semis in enumerate((3, 7, 10, 15)):
        mix(out, tone(note(semis), 0.35, "square", decay=4.0), k * 0.07, 0.5)
    mix(out, tone(note(27), 0.45, decay=3.0, vibrato=7.0), 0.28, 0.4)
    return fade_out(out)


def collapse(rng):
    # A falling slide, then the body hits the ground and tumbles.
    out = tone(note(10), 0.7, "triangle", attack=0.01, decay=1.5, slide=0.3)
    out += [0.0] * int(0.7 * RATE)
    mix(out, tone(65, 0.5, decay=5.0, slide=0.6), 0.62, 1.2)
    mix(out, lowpass(noise(0.2, rng, decay=9.0), 900), 0.62, 1.0)
    for k, at in enumerate((0.85, 0.98, 1.08)):
        mix(out, tone(110 - 15 * k, 0.2, decay=8.0), at, 0.6 - 0.15 * k)
        mix(out, lowpass(noise(0.08, rng, decay=10.0), 800), at, 0.5 - 0.1 * k)
    return fade_out(out)


def win(rng):
    # A fanfare: a rising major arpeggio into a held chord.
    out = silence(1.6)
    for k, semis in enumerate((3, 7, 10)):
        mix(out, tone(note(semis), 0.3, "square", decay=3.0), k * 0.12, 0.45)
    for semis in (3, 7, 10, 15):
        mix(out, tone(note(semis), 1.2, "saw", attack=0.02, decay=2.5, vibrato=5.0), 0.36, 0.22)
    mix(out, tone(note(-9), 1.2, "triangle", decay=2.5), 0.36, 0.5)
    return fade_out(out)


def lose(rng):
    # Two falling notes and a sagging third: "wah wah wahhh".
    out = silence(1.5)
    for k, semis in enumerate((-2, -3)):
        mix(out, lowpass(tone(note(semis), 0.32, "saw", attack=0.02, decay=2.0), 1500), k * 0.35, 0.6)
    mix(out, lowpass(tone(note(-4), 0.8, "saw", attack=0.02, decay=2.0, slide=0.94, vibrato=5.0), 1200), 0.7, 0.6)
    return fade_out(out)


def ui_tap(rng):
    out = tone(1500, 0.045, decay=9.0)
    mix(out, highpass(noise(0.006, rng, decay=10.0), 3000), 0.0, 0.3)
    return fade_out(out, 0.005)


# --- music loops --------------------------------------------------------------------------


def kick():
    return tone(110, 0.18, decay=6.0, slide=0.4)


def snare(rng):
    out = highpass(noise(0.16, rng, decay=9.0), 1200)
    mix(out, tone(190, 0.08, decay=8.0), 0.0, 0.4)
    return out


def hat(rng):
    return highpass(noise(0.04, rng, decay=12.0), 5000)


def music(rng, bpm, root, progression, lead_shape, bars=4):
    """bars of 4/4: drums, a bass on the chord's root, stabs of the chord, a small melody."""
    beat = 60.0 / bpm
    out = silence(bars * 4 * beat)
    k, s, h = kick(), snare(rng), hat(rng)
    for bar in range(bars):
        chord = progression[bar % len(progression)]
        t0 = bar * 4 * beat
        for b in range(4):
            t = t0 + b * beat
            mix(out, k if b % 2 == 0 else s, t, 0.8 if b % 2 == 0 else 0.45, wrap=True)
            mix(out, h, t + beat / 2, 0.2, wrap=True)
            mix(out, lowpass(tone(note(root + chord[0] - 24), beat * 0.9, "saw", decay=3.0), 700), t, 0.5, wrap=True)
        for b in (0.5, 1.5, 2.5, 3.5):
            for iv in chord:
                mix(out, tone(note(root + iv), beat * 0.35, "triangle", decay=5.0), t0 + b * beat, 0.12, wrap=True)
        for b in range(8):
            if rng.random() < 0.6:
                iv = rng.choice(chord) + 12
                mix(out, tone(note(root + iv), beat * 0.45, lead_shape, decay=4.0), t0 + b * beat / 2, 0.16, wrap=True)
    return out


CLIPS = {
    "hit_fire": hit_fire,
    "hit_water": hit_water,
    "hit_electric": hit_electric,
    "hit_gas": hit_gas,
    "hit_car": hit_car,
    "hit_window": hit_window,
    "hit": hit,
    "combo": combo,
    "collapse": collapse,
    "win": win,
    "lose": lose,
    "ui_tap": ui_tap,
}

LOOPS = {
    # A sunny suburb: bright, major, quick.
    "music_level1": dict(bpm=132, root=3, progression=[(0, 4, 7), (5, 9, 12), (7, 11, 14), (5, 9, 12)],
                         lead_shape="square"),
    # The dockside yard: a bluesy shuffle.
    "music_level2": dict(bpm=116, root=-2, progression=[(0, 4, 10), (5, 9, 15), (0, 4, 10), (7, 11, 17)],
                         lead_shape="triangle"),
    # The city at dusk: minor and driving.
    "music_level3": dict(bpm=140, root=0, progression=[(0, 3, 7), (-4, 0, 3), (-2, 2, 5), (-5, -1, 2)],
                         lead_shape="saw"),
}


def main():
    for i, (name, make) in enumerate(sorted(CLIPS.items())):
        write(name, make(random.Random(1000 + i)))
    for i, (name, params) in enumerate(sorted(LOOPS.items())):
        write(name, music(random.Random(2000 + i), **params), peak=0.45)


if __name__ == "__main__":
    main()
