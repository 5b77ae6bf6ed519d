#!/usr/bin/env python3
"""Writes the sample game's sounds: res/music.wav (a short melody that loops) and res/catch.wav
(the blip of a caught coin). Python 3, standard library only; run it again after changing them."""

import math
import os
import struct
import wave

RATE = 22050
HERE = os.path.dirname(os.path.abspath(__file__))


def tone(frequency, seconds, volume):
    count = int(RATE * seconds)
    fade = max(1, int(RATE * 0.01))
    samples = []
    for i in range(count):
        envelope = min(1.0, i / fade, (count - i) / fade)
        samples.append(volume * envelope * math.sin(2 * math.pi * frequency * i / RATE))
    return samples


def write(name, samples):
    with wave.open(os.path.join(HERE, 'res', name), 'wb') as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b''.join(struct.pack('<h', int(s * 32767)) for s in samples))


def main():
    melody = []
    for note in [0, 4, 7, 12, 7, 4, 0, -5]:
        melody += tone(262 * 2 ** (note / 12), 0.25, 0.25)
    write('music.wav', melody)
    write('catch.wav', tone(880, 0.06, 0.5) + tone(1320, 0.08, 0.5))


if __name__ == '__main__':
    main()
