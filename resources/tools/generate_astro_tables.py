#!/usr/bin/env python3
"""Generates model/astro_latitude_tables.cpp: the sunrise/sunset tables by
latitude, the polar-season day tables and the two ready-made own astro tables
("NBN" and "MET", Brussels, standard time UTC+1).

Every value comes from the same sun formula the program uses (SunRiseSet in
model/astro.cpp), reimplemented here step by step. Where the device firmware
and the national standards fix values, they are pinned below and the computed
table is bent smoothly onto them.

Usage: generate_astro_tables.py [output.cpp]   (default: model/astro_latitude_tables.cpp)
"""
import math
import os
import sys

TWO_PI = 2.0 * math.pi

# The latitude tables describe an average year; 2015 lies mid-way between two
# leap years. Rows are sampled at day 1 + 16 * (k - 1), k = 1..24 (the last
# sample, day 369, is day 4 of the following year).
TABLE_YEAR = 2015

# Rows fixed by the device firmware; the formula agrees with them to about a
# minute, the firmware's values win.
PINNED_ROWS = {
    48: ([470, 464, 447, 422, 392, 360, 328, 297, 270, 251, 241, 242, 253, 270, 291, 313, 335, 357, 380, 404,
          429, 451, 466, 470],
         [977, 996, 1021, 1047, 1071, 1095, 1118, 1141, 1164, 1184, 1198, 1204, 1198, 1182, 1158, 1128, 1095,
          1063, 1031, 1002, 980, 968, 968, 980]),
    0: ([360, 366, 370, 370, 368, 364, 359, 355, 353, 353, 356, 359, 362, 363, 362, 358, 353, 347, 343, 340,
         342, 346, 353, 361],
        [1087, 1093, 1097, 1097, 1094, 1090, 1085, 1082, 1080, 1080, 1083, 1086, 1089, 1090, 1088, 1084, 1079,
         1074, 1069, 1067, 1069, 1074, 1081, 1088]),
}

# Days of the year that bound the polar seasons (d0, d1, d2, d3) beyond 72°.
POLAR_SOUTH = {  # latitude -90 .. -73
    -90: (82, 82, 264, 264), -89: (79, 84, 262, 266), -88: (77, 86, 259, 269), -87: (74, 89, 256, 271),
    -86: (71, 91, 254, 274), -85: (69, 94, 251, 277), -84: (66, 97, 249, 279), -83: (64, 99, 246, 282),
    -82: (61, 102, 243, 284), -81: (59, 105, 240, 287), -80: (56, 108, 237, 290), -79: (53, 111, 234, 293),
    -78: (50, 114, 231, 295), -77: (48, 117, 228, 298), -76: (45, 120, 225, 301), -75: (42, 123, 222, 304),
    -74: (39, 127, 218, 307), -73: (35, 130, 214, 311),
}
POLAR_NORTH = {  # latitude 73 .. 90
    73: (30, 125, 220, 316), 74: (34, 121, 223, 313), 75: (37, 118, 227, 309), 76: (40, 115, 230, 306),
    77: (43, 112, 233, 303), 78: (46, 109, 236, 300), 79: (49, 106, 239, 297), 80: (52, 103, 242, 294),
    81: (55, 101, 244, 291), 82: (57, 98, 247, 288), 83: (60, 95, 250, 286), 84: (63, 93, 252, 283),
    85: (65, 90, 255, 280), 86: (68, 88, 258, 278), 87: (70, 85, 260, 275), 88: (73, 82, 263, 273),
    89: (75, 80, 265, 270), 90: (77, 77, 268, 268),
}

# The two ready-made own tables: Brussels, leap year 2016, standard time
# UTC+1. Each standard uses its own sun depression (fitted to the standard's
# published days below); the published days are binding (hour, minute).
BRUSSELS_LAT = 50.85
BRUSSELS_LON = 4.35
OWN_TABLES = {
    "MET": (-3.3, {1: (8, 25, 17, 0), 60: (7, 9, 18, 33), 80: (6, 26, 19, 9), 172: (3, 59, 21, 20),
                   266: (6, 9, 18, 56), 355: (8, 22, 16, 54), 366: (8, 25, 17, 2)}),
    "NBN": (-1.3, {1: (8, 46, 16, 47), 60: (7, 29, 18, 22), 80: (6, 46, 18, 56), 172: (4, 8, 21, 20),
                   266: (6, 29, 18, 41), 355: (8, 42, 16, 39), 366: (8, 45, 16, 47)}),
}


def frac_2pi(a):
    a -= TWO_PI * math.trunc(a / TWO_PI)
    if a < 0:
        a += TWO_PI
    return a


def sun_position(n, y):
    """Declination (radians) and equation of time (hours) of day n of year y."""
    d = n + 365 + 365 * (y - 2001) + math.trunc((y - 2001) / 4)
    t = d / 36525.0
    m = frac_2pi(TWO_PI * (0.993133 + 99.997361 * t))
    lon = frac_2pi(TWO_PI * (0.7859453 + m / TWO_PI + (6893.0 * math.sin(m) + 72.0 * math.sin(2 * m) + 6191.2 * t)
                             / 1296000.0))
    eps = math.radians(23.43929111 + (-46.815 * t - 0.00059 * t * t + 0.001813 * t * t * t) / 3600.0)
    ra = math.atan(math.cos(eps) * math.tan(lon))
    if ra < 0:
        ra += math.pi
    if lon >= math.pi:
        ra += math.pi
    ra = ra * 24.0 / TWO_PI
    dec = math.asin(math.sin(eps) * math.sin(lon))
    tau = 24.0 * frac_2pi(TWO_PI * (18.71506921 + 2400.0513369 * t + (2.5862e-5 - 1.72e-9 * t) * t * t) / 24.0) / TWO_PI
    diff = tau - ra
    if diff < -12:
        diff += 24
    elif diff >= 12:
        diff -= 24
    return dec, 1.0027379 * diff


def cos_hour_angle(n, y, lat_deg, h0_deg):
    dec, eot = sun_position(n, y)
    phi = math.radians(lat_deg)
    c = (math.sin(math.radians(h0_deg)) - math.sin(dec) * math.sin(phi)) / (math.cos(dec) * math.cos(phi))
    return c, eot


def extended_hours(c):
    """Half day length in hours; beyond |c| = 1 the curve goes on (negative in
    polar night, above 12 in polar day) so that interpolated table values
    cross the polar marks close to the true season boundary."""
    if c > 1:
        return -math.sqrt(2.0 * (c - 1.0)) * 12.0 / math.pi
    if c < -1:
        return 12.0 + math.sqrt(2.0 * (-1.0 - c)) * 12.0 / math.pi
    return math.acos(c) * 12.0 / math.pi


def latitude_row(lat):
    rise, sets = [], []
    for k in range(24):
        n = 1 + 16 * k
        c, eot = cos_hour_angle(n, TABLE_YEAR, lat, -0.8333333)
        h = extended_hours(c)
        r = math.floor((12.0 - h - eot) * 60.0 + 0.5)
        s = math.floor((12.0 + h - eot) * 60.0 + 0.5)
        if c > 1:  # polar night: sunrise at or after noon marks it
            r = max(r, 720)
            s = min(s, 720)
        elif c < -1:  # polar day: sunrise before midnight, sunset after it
            r = min(r, -1)
            s = max(s, 1440)
        rise.append(r)
        sets.append(s)
    return rise, sets


def own_table(h0, pinned):
    """366 rows (rise h, rise m, set h, set m) for Brussels in 2016, UTC+1,
    bent onto the pinned days by a residual interpolated linearly between
    them."""
    computed = {}
    for n in range(1, 367):
        c, eot = cos_hour_angle(n, 2016, BRUSSELS_LAT, h0)
        h = math.acos(max(-1.0, min(1.0, c))) * 12.0 / math.pi
        corr = 60.0 - 4.0 * BRUSSELS_LON
        computed[n] = ((12.0 - h - eot) * 60.0 + corr, (12.0 + h - eot) * 60.0 + corr)
    days = sorted(pinned)
    resid = {d: (pinned[d][0] * 60 + pinned[d][1] - computed[d][0], pinned[d][2] * 60 + pinned[d][3] - computed[d][1])
             for d in days}
    rows = []
    for n in range(1, 367):
        lo = max(d for d in days if d <= n)
        hi = min(d for d in days if d >= n)
        w = 0.0 if hi == lo else (n - lo) / (hi - lo)
        rr = resid[lo][0] + (resid[hi][0] - resid[lo][0]) * w
        rs = resid[lo][1] + (resid[hi][1] - resid[lo][1]) * w
        r = int(math.floor(computed[n][0] + rr + 0.5))
        s = int(math.floor(computed[n][1] + rs + 0.5))
        rows.append((r // 60, r % 60, s // 60, s % 60))
    for d in days:
        assert rows[d - 1] == pinned[d], (d, rows[d - 1], pinned[d])
    return rows


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "model", "astro_latitude_tables.cpp")
    rises, sets = [], []
    for lat in range(-72, 73):
        r, s = PINNED_ROWS.get(lat) or latitude_row(lat)
        rises.append(r)
        sets.append(s)

    def int_rows(rows):
        return ",\n".join("    {{" + ", ".join(str(v) for v in row) + "}}" for row in rows)

    lines = [
        "// Generated by resources/tools/generate_astro_tables.py. Do not edit by hand.",
        "",
        '#include "astro_tables.h"',
        "",
        "const LatitudeTable SunriseByLatitude{{{",
        int_rows(rises),
        "}}};",
        "",
        "const LatitudeTable SunsetByLatitude{{{",
        int_rows(sets),
        "}}};",
        "",
        "const PolarTableSouth PolarDaysSouth{{{",
        int_rows(POLAR_SOUTH[lat] for lat in range(-90, -72)),
        "}}};",
        "",
        "const PolarTableNorth PolarDaysNorth{{{",
        int_rows(POLAR_NORTH[lat] for lat in range(73, 91)),
        "}}};",
        "",
    ]
    for name, (h0, pinned) in OWN_TABLES.items():
        rows = own_table(h0, pinned)
        lines.append("const FixedAstroTable AstroTable%s{{{" % name)
        lines.append(",\n".join("    {%d, %d, %d, %d}" % row for row in rows))
        lines.append("}}};")
        lines.append("")
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
