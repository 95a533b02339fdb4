#!/usr/bin/env python3
"""Reference model of the speech front end in numpy (double precision).

Usage: frontend_model.py WAV HOP
Prints one line per hop: the 12 cepstra and the log energy of the newest 256 samples.
"""
import sys
import wave

import numpy as np


def read_wav(path):
    with wave.open(path, "rb") as w:
        assert w.getsampwidth() == 2 and w.getnchannels() == 1
        return np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.float64)


def filter_bank():
    fres = 11025.0 / 256.0 / 700.0
    top = 1127.0 * np.log(1.0 + 5512.5 / 700.0)
    centres = np.arange(0, 26) / 25.0 * top  # centres[1..25]
    lo_chan = np.full(129, -1)
    lo_wt = np.zeros(129)
    chan = 1
    for k in range(2, 129):
        mel = 1127.0 * np.log(1.0 + (k - 1) * fres)
        while chan <= 25 and centres[chan] < mel:
            chan += 1
        c = chan - 1
        lo_chan[k] = c
        if c > 0:
            lo_wt[k] = (centres[c + 1] - mel) / (centres[c + 1] - centres[c])
        else:
            lo_wt[k] = (centres[1] - mel) / centres[1]
    return lo_chan, lo_wt


def main():
    samples = read_wav(sys.argv[1])
    hop = int(sys.argv[2])
    n = np.arange(256)
    hamming = 0.54 - 0.46 * np.cos(2 * np.pi * n / 255)
    k = np.arange(1, 13)[:, None]
    j = np.arange(1, 25)[None, :]
    dct = np.cos(np.pi * k * (j - 0.5) / 24)
    lifter = 1 + 11 * np.sin(np.pi * np.arange(1, 13) / 22)
    decay = 0.95 ** np.arange(12)
    lo_chan, lo_wt = filter_bank()
    fir = np.array([2, 1, 0, -1, -2]) / 10.0
    hist = np.zeros((12, 5))  # per coefficient: current and four previous inputs
    prev_out = np.zeros(12)
    ring = np.zeros(256)
    seen = 0
    for start in range(0, len(samples) - hop + 1, hop):
        ring = np.concatenate([ring[hop:], samples[start:start + hop]])[-256:]
        x = ring - ring.mean()
        x[1:] = x[1:] - 0.97 * x[:-1]
        x[0] *= 1 - 0.97
        x = x * hamming
        energy = np.log(1 + np.sum(x * x))
        power = np.abs(np.fft.fft(x, 256)[:129]) ** 2
        if power.mean() > 0.001:
            power = power / power.mean()
        fbank = np.zeros(24)
        for kk in range(2, 129):
            a = power[kk - 1]
            t = lo_wt[kk] * a
            c = lo_chan[kk]
            if c > 0:
                fbank[c - 1] += t
            if c < 24:
                fbank[c] += a - t
        fbank = np.log(1 + fbank)
        cep = np.sqrt(2.0 / 24) * dct @ fbank * lifter * decay
        hist[:, 1:] = hist[:, :-1].copy()
        hist[:, 0] = cep
        if seen <= 4:
            out = cep
            seen += 1
        else:
            out = hist @ fir + 0.94 * prev_out
        prev_out = out
        print(" ".join("%.6f" % v for v in list(out) + [energy]))


if __name__ == "__main__":
    main()
