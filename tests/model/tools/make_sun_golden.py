#!/usr/bin/env python3
"""Writes tests/model/data/sun_golden.tsv: sunrise and sunset for a table of
places and dates by the NOAA solar calculation (Jean Meeus' algorithms as in
NOAA's solar calculator), independent of the program's own sun formula.

Columns: latitude (whole degrees), year, day of the year, twilight reference
(0 sunset -0.833 deg, 1 twilight -6 deg, 2 darkness -12 deg), sunrise and
sunset in minutes of the day UTC at longitude 0 (rounded), or the codes 1441
(sun up all day) and 1442 (sun down all day). Longitude 0 is where the
program's formula gives its times; the shift to other longitudes is a
separate correction.
Beyond 66 degrees only polar days and nights are listed. Days next to a change between polar and normal conditions are left out: there
the answer depends on the definition of the day, not on the sun position.

Usage: make_sun_golden.py [output]
"""
import datetime
import math
import os
import sys

LATITUDES = [0, 48, 51, 60, 64, -34, -35, 35, 40, 19, -23, 70, 78, -78, -67, 55, -50, 12]
DAYS = [1, 20, 45, 80, 110, 150, 172, 200, 235, 266, 300, 330, 355]
YEARS = [2024, 2025, 2031]
# Closer to the poles the times of a low-precision formula drift by several
# minutes; there only the polar days and nights are compared.
MAX_TIMED_LATITUDE = 66
REFERENCES = {0: 90.833, 1: 96.0, 2: 102.0}


def sun(jd):
    """Declination (degrees) and equation of time (minutes) at Julian day jd."""
    t = (jd - 2451545.0) / 36525.0
    l0 = (280.46646 + t * (36000.76983 + t * 0.0003032)) % 360.0
    m = 357.52911 + t * (35999.05029 - 0.0001537 * t)
    e = 0.016708634 - t * (0.000042037 + 0.0000001267 * t)
    mr = math.radians(m)
    c = (math.sin(mr) * (1.914602 - t * (0.004817 + 0.000014 * t)) + math.sin(2 * mr) * (0.019993 - 0.000101 * t)
         + math.sin(3 * mr) * 0.000289)
    true_long = l0 + c
    omega = 125.04 - 1934.136 * t
    app_long = true_long - 0.00569 - 0.00478 * math.sin(math.radians(omega))
    eps0 = 23.0 + (26.0 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60.0) / 60.0
    eps = eps0 + 0.00256 * math.cos(math.radians(omega))
    decl = math.degrees(math.asin(math.sin(math.radians(eps)) * math.sin(math.radians(app_long))))
    y = math.tan(math.radians(eps / 2.0)) ** 2
    l0r = math.radians(l0)
    eot = 4.0 * math.degrees(y * math.sin(2 * l0r) - 2 * e * math.sin(mr) + 4 * e * y * math.sin(mr) * math.cos(2 * l0r)
                             - 0.5 * y * y * math.sin(4 * l0r) - 1.25 * e * e * math.sin(2 * mr))
    return decl, eot


def julian_day(year, day, minutes):
    base = datetime.date(year, 1, 1) + datetime.timedelta(days=day - 1)
    a = (14 - base.month) // 12
    y = base.year + 4800 - a
    mo = base.month + 12 * a - 3
    jdn = base.day + (153 * mo + 2) // 5 + 365 * y + y // 4 - y // 100 + y // 400 - 32045
    return jdn - 0.5 + minutes / 1440.0


def cos_hour_angle(lat, decl, zenith):
    return ((math.cos(math.radians(zenith)) - math.sin(math.radians(lat)) * math.sin(math.radians(decl)))
            / (math.cos(math.radians(lat)) * math.cos(math.radians(decl))))


def event(lat, lon, year, day, zenith, sign):
    """Minutes UTC of sunrise (sign -1) or sunset (+1); None when it does not
    happen: then the second value tells 1441 or 1442."""
    minutes = 720.0 - 4.0 * lon
    for _ in range(4):
        decl, eot = sun(julian_day(year, day, minutes))
        c = cos_hour_angle(lat, decl, zenith)
        if c > 1.0:
            return None, 1442
        if c < -1.0:
            return None, 1441
        ha = math.degrees(math.acos(c))
        minutes = 720.0 - 4.0 * lon - eot + sign * 4.0 * ha
    return minutes, None


def status(lat, lon, year, day, zenith):
    decl, _ = sun(julian_day(year, day, 720.0 - 4.0 * lon))
    c = cos_hour_angle(lat, decl, zenith)
    return 1442 if c > 1.0 else 1441 if c < -1.0 else 0


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data", "sun_golden.tsv")
    rows = ["# lat\tyear\tday\tref\trise_utc\tset_utc"]
    lon = 0
    for lat in LATITUDES:
        for year in YEARS:
            for day in DAYS:
                for ref, zenith in REFERENCES.items():
                    if ref != 0 and (year != 2025 or abs(lat) > 60):
                        continue
                    states = {status(lat, lon, year, d, zenith) for d in (day - 1, day, day + 1)}
                    if len(states) > 1:
                        continue
                    rise, rcode = event(lat, lon, year, day, zenith, -1)
                    sset, scode = event(lat, lon, year, day, zenith, +1)
                    if rise is None or sset is None:
                        if rise is not None or sset is not None:
                            continue
                        code = rcode or scode
                        rows.append("%d\t%d\t%d\t%d\t%d\t%d" % (lat, year, day, ref, code, code))
                    elif abs(lat) <= MAX_TIMED_LATITUDE:
                        rows.append("%d\t%d\t%d\t%d\t%d\t%d" % (lat, year, day, ref,
                                                                    int(math.floor(rise + 0.5)) % 1440,
                                                                    int(math.floor(sset + 0.5)) % 1440))
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    main()
