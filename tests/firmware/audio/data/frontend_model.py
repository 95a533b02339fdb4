#!/usr/bin/env python3
"""Reference model of the speech front end in plain python (double precision, no numpy).

Usage: frontend_model.py WAV HOP
Prints one line per hop: the 12 cepstra and the log energy of the newest 256 samples.
"""
import cmath
import math
import struct
import sys
import wave


def read_wav(path):
    with wave.open(path, "rb") as w:
        assert w.getsampwidth() == 2 and w.getnchannels() == 1
        raw = w.readframes(w.getnframes())
    return [float(v) for v in struct.unpack("<%dh" % (len(raw) // 2), raw)]


def fft(x):
    """Recursive radix-2 transform, X[k] = sum x[n] e^(-2 pi i k n / N)."""
    n = len(x)
    if n == 1:
        return [complex(x[0])]
    even = fft(x[0::2])
    odd = fft(x[1::2])
    out = [0j] * n
    for k in range(n // 2):
        t = cmath.exp(-2j * math.pi * k / n) * odd[k]
        out[k] = even[k] + t
        out[k + n // 2] = even[k] - t
    return out


def filter_bank():
    fres = 11025.0 / 256.0 / 700.0
    top = 1127.0 * math.log(1.0 + 5512.5 / 700.0)
    centres = [i / 25.0 * top for i in range(26)]  # centres[1..25]
    lo_chan = [-1] * 129
    lo_wt = [0.0] * 129
    chan = 1
    for k in range(2, 129):
        mel = 1127.0 * math.log(1.0 + (k - 1) * fres)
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
    hamming = [0.54 - 0.46 * math.cos(2 * math.pi * n / 255) for n in range(256)]
    dct = [[math.cos(math.pi * k * (j - 0.5) / 24) for j in range(1, 25)] for k in range(1, 13)]
    weight = [(1 + 11 * math.sin(math.pi * i / 22)) * 0.95 ** (i - 1) for i in range(1, 13)]
    lo_chan, lo_wt = filter_bank()
    fir = [v / 10.0 for v in (2, 1, 0, -1, -2)]
    hist = [[0.0] * 5 for _ in range(12)]  # per coefficient: current and four previous inputs
    prev_out = [0.0] * 12
    ring = [0.0] * 256
    seen = 0
    for start in range(0, len(samples) - hop + 1, hop):
        ring = (ring + samples[start:start + hop])[-256:]
        mean = sum(ring) / 256.0
        x = [v - mean for v in ring]
        x = [x[0] * (1 - 0.97)] + [x[i] - 0.97 * x[i - 1] for i in range(1, 256)]
        x = [v * w for v, w in zip(x, hamming)]
        energy = math.log(1 + sum(v * v for v in x))
        spectrum = fft(x)
        power = [abs(spectrum[k]) ** 2 for k in range(129)]
        mean_power = sum(power) / 129.0
        if mean_power > 0.001:
            power = [p / mean_power for p in power]
        fbank = [0.0] * 24
        for kk in range(2, 129):
            a = power[kk - 1]
            t = lo_wt[kk] * a
            c = lo_chan[kk]
            if c > 0:
                fbank[c - 1] += t
            if c < 24:
                fbank[c] += a - t
        fbank = [math.log(1 + v) for v in fbank]
        scale = math.sqrt(2.0 / 24)
        cep = [scale * sum(d * f for d, f in zip(dct[i], fbank)) * weight[i] for i in range(12)]
        for i in range(12):
            hist[i] = [cep[i]] + hist[i][:4]
        if seen <= 4:
            out = cep
            seen += 1
        else:
            out = [sum(h * f for h, f in zip(hist[i], fir)) + 0.94 * prev_out[i] for i in range(12)]
        prev_out = out
        print(" ".join("%.6f" % v for v in out + [energy]))


if __name__ == "__main__":
    main()
