#!/usr/bin/env python3
"""The motion sensor's attitude filter worked out on its own, in double precision.

usage: imu_model.py STEP...   with STEP = "ax,ay,az,g0,g1,g2,ms[xN]" (the raw sensor inputs, the
step's length in milliseconds, and how many such steps follow each other)

Prints after the last step: the quaternion "w x y z", the angles in degrees
"roll pitch yaw", and the raw acceleration of the last step with gravity added "x y z".
"""
import math
import sys

GYRO_UNITS_PER_DEGREE = 14.35
ACCEL_UNITS_PER_G = 2000.0
KP, KI = 1.0, 0.02
ACCEL_SIGNS = (-1, -1, -1)
GYRO_SIGNS = (1, -1, -1)


def gyro_input(v):
    # Readings inside the sensor's noise band count as no rate.
    return 0 if -60 < v < 60 else v


def gravity(q):
    w, x, y, z = q
    return (2 * (x * z - w * y), 2 * (w * x + y * z), w * w - x * x - y * y + z * z)


class Filter:
    def __init__(self):
        self.q = [1.0, 0.0, 0.0, 0.0]
        self.integral = [0.0, 0.0, 0.0]

    def step(self, raw_accel, raw_gyro, ms):
        rate = 1000.0 / ms
        dt = 1.0 / rate
        a = [ACCEL_SIGNS[i] * raw_accel[i] for i in range(3)]
        g = [gyro_input(v) for v in raw_gyro]
        to_rad = math.pi / 180.0
        # The filter's x rate is the second gyro input, its y rate the first.
        gx = GYRO_SIGNS[1] * g[1] / GYRO_UNITS_PER_DEGREE * to_rad
        gy = GYRO_SIGNS[0] * g[0] / GYRO_UNITS_PER_DEGREE * to_rad
        gz = GYRO_SIGNS[2] * g[2] / GYRO_UNITS_PER_DEGREE * to_rad
        w, x, y, z = self.q
        e = [0.0, 0.0, 0.0]
        if all(v != 0 for v in a):
            n = math.sqrt(sum(v * v for v in a))
            ax, ay, az = (v / n for v in a)
            vx, vy, vz = x * z - w * y, w * x + y * z, w * w - 0.5 + z * z
            e = [ay * vz - az * vy, az * vx - ax * vz, ax * vy - ay * vx]
        rates = [gx, gy, gz]
        if all(v != 0 for v in e):
            for i in range(3):
                self.integral[i] += KI * e[i] * dt
                rates[i] += self.integral[i]
            for i in range(3):
                rates[i] += KP * e[i]
        gx, gy, gz = (r * dt / 2 for r in rates)
        q = [w - x * gx - y * gy - z * gz,
             x + w * gx + y * gz - z * gy,
             y + w * gy - x * gz + z * gx,
             z + w * gz + x * gy - y * gx]
        n = math.sqrt(sum(v * v for v in q))
        self.q = [v / n for v in q]

    def angles(self):
        w, x, y, z = self.q
        gx, gy, gz = gravity(self.q)
        roll = -math.atan2(gx, math.sqrt(gy * gy + gz * gz))
        pitch = -math.atan2(gy, math.sqrt(gx * gx + gz * gz))
        yaw = math.atan2(2 * (x * y - w * z), 2 * (w * w + x * x) - 1)
        return [math.degrees(v) for v in (roll, pitch, yaw)]


def main():
    f = Filter()
    last = [0, 0, 0]
    for arg in sys.argv[1:]:
        values, _, count = arg.partition("x")
        v = [int(t) for t in values.split(",")]
        last = v[0:3]
        for _ in range(int(count or 1)):
            f.step(v[0:3], v[3:6], v[6])
    print(" ".join("%.9f" % v for v in f.q))
    print(" ".join("%.9f" % v for v in f.angles()))
    g = gravity(f.q)
    print(" ".join("%.9f" % (last[i] + ACCEL_UNITS_PER_G * g[i]) for i in range(3)))


if __name__ == "__main__":
    main()
