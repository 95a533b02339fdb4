#!/usr/bin/env python3
"""Writes NMEA 0183 sentences with real checksums to standard output.

Each argument is one sentence: "GGA,hhmmss,lat,lon,sats,alt" or "RMC,hhmmss,ddmmyy,lat,lon"
(degrees as decimals, negative for south and west), or "RAW,text" for a line as it stands.
"""
import sys


def checksum(body):
    value = 0
    for ch in body:
        value ^= ord(ch)
    return "%02X" % value


def angle(value, lon):
    hemisphere = ("E" if value >= 0 else "W") if lon else ("N" if value >= 0 else "S")
    value = abs(value)
    degrees = int(value)
    minutes = (value - degrees) * 60
    width = 3 if lon else 2
    return "%0*d%07.4f" % (width, degrees, minutes), hemisphere


def sentence(spec):
    kind, *fields = spec.split(",")
    if kind == "RAW":
        return ",".join(fields)
    if kind == "GGA":
        time, lat, lon, sats, alt = fields
        la, ns = angle(float(lat), False)
        lo, ew = angle(float(lon), True)
        body = "GPGGA,%s.00,%s,%s,%s,%s,1,%s,1.0,%s,M,0.0,M,," % (time, la, ns, lo, ew, sats, alt)
    elif kind == "RMC":
        time, date, lat, lon = fields
        la, ns = angle(float(lat), False)
        lo, ew = angle(float(lon), True)
        body = "GPRMC,%s.00,A,%s,%s,%s,%s,10.0,90.0,%s,," % (time, la, ns, lo, ew, date)
    else:
        raise SystemExit("unknown sentence " + kind)
    return "$%s*%s" % (body, checksum(body))


if __name__ == "__main__":
    for spec in sys.argv[1:]:
        sys.stdout.write(sentence(spec) + "\r\n")
