#!/usr/bin/env python3
"""Synthesises the client's shipped alarm sounds into resources/Sounds.

Run it again after changing a sound; the generated files are committed so that a build
needs no Python.
"""
import math
import os
import struct
import sys
import wave

RATE = 22050
AMPLITUDE = 0.6  # headroom so that overlapping partials never clip
FADE = 0.005  # seconds of fade at every tone edge, so tones start and stop without clicks


def tone(freqs, seconds, decay=0.0):
    """Samples of one tone made of the given partials, faded at both ends."""
    count = int(RATE * seconds)
    fade = max(1, int(RATE * FADE))
    samples = []
    for n in range(count):
        t = n / RATE
        value = sum(math.sin(2 * math.pi * f * t) for f in freqs) / len(freqs)
        if decay:
            value *= math.exp(-decay * t)
        edge = min(n, count - 1 - n)
        if edge < fade:
            value *= edge / fade
        samples.append(value)
    return samples


def sweep(low, high, seconds):
    """A tone gliding from low to high and back, like a siren's wail."""
    count = int(RATE * seconds)
    fade = max(1, int(RATE * FADE))
    samples = []
    phase = 0.0
    for n in range(count):
        position = n / count
        freq = low + (high - low) * (1 - abs(2 * position - 1))
        phase += 2 * math.pi * freq / RATE
        value = math.sin(phase)
        edge = min(n, count - 1 - n)
        if edge < fade:
            value *= edge / fade
        samples.append(value)
    return samples


def silence(seconds):
    return [0.0] * int(RATE * seconds)


def alarm():
    # Two alternating tones, the default alert.
    high, low = tone([988], 0.18), tone([740], 0.18)
    return high + low + high + low


def siren():
    return sweep(600, 1200, 0.5) + sweep(600, 1200, 0.5)


def beep():
    return tone([1000], 0.15) + silence(0.08) + tone([1000], 0.15) + silence(0.08)


def chime():
    # Two bell-like notes, each with an overtone, dying away.
    return tone([784, 1568], 0.35, decay=5.0) + tone([659, 1318], 0.55, decay=4.0)


SOUNDS = {
    "alarm.wav": alarm,
    "siren.wav": siren,
    "beep.wav": beep,
    "chime.wav": chime,
}


def write(path, samples):
    frames = b"".join(
        struct.pack("<h", int(max(-1.0, min(1.0, s)) * AMPLITUDE * 32767)) for s in samples
    )
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "resources", "Sounds")
    os.makedirs(target, exist_ok=True)
    for name, make in SOUNDS.items():
        samples = make()
        write(os.path.join(target, name), samples)
        print(f"{name}: {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
