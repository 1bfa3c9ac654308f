#!/usr/bin/env python3
"""Synthesises the game's sound clips as 16-bit mono WAV files.

Usage: generate_sounds.py OUTPUT_DIR   (writes OUTPUT_DIR/Sounds/<group>/<name>.wav)

Everything is computed from fixed seeds, so two runs write identical files.
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050
TAU = 2.0 * math.pi


def note(name):
    """Frequency of a note such as 'A4' or 'C#5' (equal temperament, A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((semis + 12 * (octave - 4)) / 12.0)


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def envelope(i, n, attack, decay_rate):
    """Short linear attack (no click), exponential decay, short fade at the very end."""
    t = i / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    tail = min(1.0, (n - i) / (0.004 * RATE))
    return a * math.exp(-decay_rate * t) * tail


def tone(freq, seconds, amp=1.0, attack=0.005, decay=6.0, harmonics=((1, 1.0), (2, 0.3), (3, 0.1)),
         sweep=0.0):
    """A bell-like tone; `sweep` bends the pitch by that many octaves over the clip."""
    n = int(seconds * RATE)
    out = []
    phase = [0.0] * len(harmonics)
    for i in range(n):
        f = freq * 2.0 ** (sweep * i / max(1, n))
        env = envelope(i, n, attack, decay)
        s = 0.0
        for k, (mult, weight) in enumerate(harmonics):
            phase[k] += TAU * f * mult / RATE
            s += weight * math.sin(phase[k])
        out.append(amp * env * s)
    return out


def noise(seconds, seed, amp=1.0, attack=0.02, decay=10.0, cutoff_from=0.05, cutoff_to=0.4):
    """Band-limited noise whose one-pole low-pass opens over the clip (a whoosh)."""
    rng = random.Random(seed)
    n = int(seconds * RATE)
    out = []
    y = 0.0
    for i in range(n):
        c = cutoff_from + (cutoff_to - cutoff_from) * i / max(1, n)
        y += c * (rng.uniform(-1.0, 1.0) - y)
        out.append(amp * envelope(i, n, attack, decay) * y)
    return out


def mix(length_seconds, parts):
    """parts: (start_seconds, samples); samples past the end are dropped."""
    n = int(length_seconds * RATE)
    out = [0.0] * n
    for start, samples in parts:
        s = int(start * RATE)
        for i, v in enumerate(samples):
            if 0 <= s + i < n:
                out[s + i] += v
    return out


def loop_mix(length_seconds, parts):
    """Like mix, but what rings past the end wraps to the start, so the clip loops seamlessly."""
    n = int(length_seconds * RATE)
    out = [0.0] * n
    for start, samples in parts:
        s = int(start * RATE)
        for i, v in enumerate(samples):
            out[(s + i) % n] += v
    return out


def normalise(samples, peak=0.7):
    top = max((abs(v) for v in samples), default=0.0)
    if top == 0.0:
        return samples
    return [v * peak / top for v in samples]


def arpeggio_loop(chords, beat, pattern, seed, bass_amp=0.5, lead_amp=0.35):
    parts = []
    t = 0.0
    rng = random.Random(seed)
    for chord in chords:
        root = note(chord[0])
        parts.append((t, tone(root / 2.0, beat * len(pattern), amp=bass_amp, attack=0.03, decay=1.2,
                              harmonics=((1, 1.0), (2, 0.15)))))
        for step in pattern:
            f = note(chord[step % len(chord)]) * (2.0 if step >= len(chord) else 1.0)
            parts.append((t, tone(f, beat * 3.0, amp=lead_amp * rng.uniform(0.8, 1.0), attack=0.01, decay=3.5)))
            t += beat
    return loop_mix(t, parts)


def home_screen():
    chords = [("C4", "E4", "G4"), ("A3", "C4", "E4"), ("F3", "A3", "C4"), ("G3", "B3", "D4")]
    return arpeggio_loop(chords, 0.5, [0, 1, 2, 3], seed=11)


def gameplay():
    chords = [("D4", "F4", "A4"), ("Bb3", "D4", "F4"), ("C4", "E4", "G4"), ("A3", "C#4", "E4")]
    return arpeggio_loop(chords, 0.25, [0, 2, 1, 3, 2, 1, 0, 2], seed=23, lead_amp=0.3)


def ui_tap():
    return mix(0.07, [(0.0, tone(1320.0, 0.07, attack=0.001, decay=70.0, harmonics=((1, 1.0), (2, 0.2))))])


def ui_tap_boosters():
    return mix(0.14, [(0.0, tone(988.0, 0.07, attack=0.001, decay=50.0)),
                      (0.05, tone(1480.0, 0.09, attack=0.001, decay=45.0))])


def pack_purchased():
    notes = ["C5", "E5", "G5", "C6"]
    return mix(0.75, [(i * 0.08, tone(note(n), 0.5, amp=0.8, decay=7.0)) for i, n in enumerate(notes)])


def coin_purchased():
    return mix(0.45, [(0.0, tone(note("B5"), 0.12, decay=20.0, harmonics=((1, 1.0), (2.76, 0.2)))),
                      (0.08, tone(note("E6"), 0.37, decay=9.0, harmonics=((1, 1.0), (2.76, 0.25))))])


def game_start():
    notes = [("G4", 0.0), ("C5", 0.12), ("E5", 0.24), ("G5", 0.36)]
    return mix(0.85, [(t, tone(note(n), 0.45, amp=0.8, decay=6.0)) for n, t in notes])


def swipe():
    return mix(0.16, [(0.0, noise(0.16, seed=5, attack=0.03, decay=14.0, cutoff_from=0.04, cutoff_to=0.35))])


def can_not_swipe():
    return mix(0.22, [(0.0, tone(150.0, 0.1, decay=30.0, harmonics=((1, 1.0), (2, 0.4)))),
                      (0.09, tone(120.0, 0.13, decay=28.0, harmonics=((1, 1.0), (2, 0.4))))])


def merge():
    return mix(0.14, [(0.0, tone(520.0, 0.14, attack=0.002, decay=25.0, sweep=1.0,
                                 harmonics=((1, 1.0), (2, 0.25), (3, 0.05))))])


def highscore_achieved():
    notes = [("C5", 0.0, 0.2), ("E5", 0.12, 0.2), ("G5", 0.24, 0.2), ("C6", 0.36, 0.8)]
    parts = [(t, tone(note(n), d, amp=0.8, decay=4.0)) for n, t, d in notes]
    parts.append((0.36, tone(note("E6"), 0.8, amp=0.35, decay=4.0)))
    return mix(1.2, parts)


def game_over():
    notes = [("G4", 0.0), ("E4", 0.22), ("C4", 0.44), ("G3", 0.66)]
    return mix(1.4, [(t, tone(note(n), 0.7, amp=0.8, attack=0.01, decay=4.0)) for n, t in notes])


CLIPS = {
    "Sounds/Music/Home-Screen": home_screen,
    "Sounds/Music/Gameplay": gameplay,
    "Sounds/UI/UI-Tap": ui_tap,
    "Sounds/UI/UI-Tap-Boosters": ui_tap_boosters,
    "Sounds/UI/Pack-Purchased": pack_purchased,
    "Sounds/UI/Coin-Purchased": coin_purchased,
    "Sounds/Game/GAME_START": game_start,
    "Sounds/Game/SWIPE": swipe,
    "Sounds/Game/CAN_NOT_SWIPE": can_not_swipe,
    "Sounds/Game/MERGE": merge,
    "Sounds/Game/HIGHSCORE_ACHIEVED": highscore_achieved,
    "Sounds/Game/GAME_OVER": game_over,
}


def write_wav(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767.0))))) for v in samples)
    tmp = path + ".tmp"
    with wave.open(tmp, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    os.replace(tmp, path)


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: generate_sounds.py OUTPUT_DIR\n")
        return 2
    out = argv[1]
    for resource, make in CLIPS.items():
        write_wav(os.path.join(out, resource + ".wav"), normalise(make()))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
