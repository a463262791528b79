#!/usr/bin/env python3
"""Writes the reference tables that the time-rule tests compare against.

Every table comes from a source independent of the program's own formulas:

  data/easter_2000_2100.csv   Easter Sunday, Western and Orthodox, from
                              python-dateutil (if installed), checked against a
                              second algorithm (Meeus/Jones/Butcher; Meeus'
                              Julian computus moved into the Gregorian
                              calendar) and against dates typed in from
                              published Easter lists. Two more columns hold the
                              short formulas of the old program, which are
                              exact for 2000..2099 and wrong for 2100.
  data/dst_changes.csv        Summer-time changes of real zones from the
                              system's tz database (zoneinfo), for the years in
                              which the zone follows one of the program's rules.
                              Times are given in the zone's standard time; the
                              end also on the summer-time clock.
  data/israel_dst.csv         Israel's changes (Asia/Jerusalem) since the
                              present rule began in 2013.
  data/chinese_new_year.csv   Chinese New Year 2000..2100 computed from new
                              moons and solar terms (PyEphem, if installed):
                              the month holding the December solstice is the
                              11th; a year of 13 months gets its leap month at
                              the first month without a principal term. Checked
                              against dates typed in from public almanacs.

Run with a Python 3 that has dateutil and ephem (Debian: python3-dateutil,
python3-ephem):   python3 tests/model/tools/make_time_rule_tables.py
Tables whose source is missing are left as they are.
"""

import datetime as dt
import math
import pathlib
import sys
import zoneinfo

DATA = pathlib.Path(__file__).resolve().parent.parent / "data"
FIRST, LAST = 2000, 2100

# --- Easter --------------------------------------------------------------

# Published dates (church calendars and almanacs), typed in as a sample.
PUBLISHED_WESTERN = {
    2000: (4, 23), 2001: (4, 15), 2008: (3, 23), 2011: (4, 24), 2016: (3, 27),
    2019: (4, 21), 2024: (3, 31), 2025: (4, 20), 2038: (4, 25), 2049: (4, 18),
    2100: (3, 28),
}
PUBLISHED_ORTHODOX = {
    2000: (4, 30), 2001: (4, 15), 2008: (4, 27), 2011: (4, 24), 2016: (5, 1),
    2019: (4, 28), 2024: (5, 5), 2025: (4, 20), 2100: (5, 2),
}


def meeus_western(y):
    a, b, c = y % 19, y // 100, y % 100
    d, e = b // 4, b % 4
    f = (b + 8) // 25
    g = (b - f + 1) // 3
    h = (19 * a + b - d - g + 15) % 30
    i, k = c // 4, c % 4
    l = (32 + 2 * e + 2 * i - h - k) % 7
    m = (a + 11 * h + 22 * l) // 451
    month = (h + l - 7 * m + 114) // 31
    day = (h + l - 7 * m + 114) % 31 + 1
    return dt.date(y, month, day)


def meeus_orthodox(y):
    a, b, c = y % 4, y % 7, y % 19
    d = (19 * c + 15) % 30
    e = (2 * a + 4 * b - d + 34) % 7
    month = (d + e + 114) // 31
    day = (d + e + 114) % 31 + 1
    # Julian date -> Gregorian: the gap is 13 days in 1900..2099 and 14 from
    # 1 March 2100 on; Julian Easter always lies after the Julian 29 February.
    # The same day and month counted as Gregorian, then moved by the gap.
    julian_day = dt.date(y, month, day).toordinal()
    return dt.date.fromordinal(julian_day + y // 100 - y // 400 - 2)


def formula_western(y):
    a = (y % 19 * 19 + 24) % 30
    a -= a // 28
    b = (y + y // 4 + a - 13) % 7
    m = (a - b + 40) // 44 + 3
    return dt.date(y, m, a - b + 28 - 31 * (m // 4))


def formula_orthodox(y):
    a = (y % 19 * 19 + 15) % 30
    b = a - (y + y // 4 + a) % 7
    m = (b + 40) // 44 + 3
    d = b + 28 - 31 * (m // 4) + 13
    if m < 4 and d >= 32:
        return dt.date(y, m + 1, d - 31)
    if m > 3 and d > 30:
        return dt.date(y, m + 1, d - 30)
    return dt.date(y, m, d)


def easter_table():
    try:
        from dateutil import easter as du
    except ImportError:
        du = None
        print("dateutil missing: Easter from the second algorithm only", file=sys.stderr)
    rows = []
    for y in range(FIRST, LAST + 1):
        western, orthodox = meeus_western(y), meeus_orthodox(y)
        if du is not None:
            assert du.easter(y, du.EASTER_WESTERN) == western, y
            assert du.easter(y, du.EASTER_ORTHODOX) == orthodox, y
        if y in PUBLISHED_WESTERN:
            assert (western.month, western.day) == PUBLISHED_WESTERN[y], y
        if y in PUBLISHED_ORTHODOX:
            assert (orthodox.month, orthodox.day) == PUBLISHED_ORTHODOX[y], y
        fw, fo = formula_western(y), formula_orthodox(y)
        if y < 2100:
            assert (fw, fo) == (western, orthodox), y
        else:
            assert fw == dt.date(2100, 3, 27) and fo == dt.date(2100, 5, 1)
        rows.append(f"{y},{western},{orthodox},{fw},{fo}")
    write("easter_2000_2100.csv", "year,western,orthodox,old_formula_western,old_formula_orthodox", rows)


# --- Summer time -----------------------------------------------------------

# zone, rule number of the program, years in which the zone follows it
ZONES = [
    ("Europe/Berlin", 1, range(2008, 2100)),
    ("Europe/London", 2, range(2008, 2100)),
    ("Europe/Helsinki", 3, range(2008, 2100)),
    ("America/Toronto", 4, range(2008, 2100)),
    ("America/New_York", 5, range(2008, 2100)),
    ("Asia/Tehran", 6, range(2008, 2023)),  # no summer time since 2023
    ("Pacific/Auckland", 10, range(2008, 2100)),
    ("Australia/Sydney", 11, range(2008, 2100)),
]
# Rules 12 and 13 are offered by no device group; no zone follows rule 12
# since 2008, and rule 13 only in Western Australia's trial year 2008.
UTC = dt.timezone.utc


def transitions(zone, year):
    """(utc instant, old offset, new offset) of each change in the year."""
    z = zoneinfo.ZoneInfo(zone)
    found = []
    t = dt.datetime(year, 1, 1, tzinfo=UTC) - dt.timedelta(hours=14)
    end = dt.datetime(year + 1, 1, 1, tzinfo=UTC) + dt.timedelta(hours=14)
    step = dt.timedelta(hours=6)
    while t < end:
        a, b = t.astimezone(z).utcoffset(), (t + step).astimezone(z).utcoffset()
        if a != b:
            lo, hi = t, t + step
            while hi - lo > dt.timedelta(minutes=1):
                mid = lo + (hi - lo) / 2
                if mid.astimezone(z).utcoffset() == a:
                    lo = mid
                else:
                    hi = mid
            found.append((hi, a, b))
        t += step
    return found


def standard_local(instant, old, new):
    local = instant + min(old, new)
    return local.replace(tzinfo=None)


def dst_table():
    rows = []
    for zone, rule, years in ZONES:
        for y in years:
            begin = end = None
            for instant, old, new in transitions(zone, y):
                local = standard_local(instant, old, new)
                if local.year != y:
                    continue
                if new > old:
                    begin = local
                else:
                    end = local
                    end_summer = (instant + old).replace(tzinfo=None)
            assert begin is not None and end is not None, (zone, y)
            rows.append(f"{zone},{rule},{y},{begin.date()},{begin:%H:%M},{end.date()},{end:%H:%M},"
                        f"{end_summer.date()},{end_summer:%H:%M}")
    write("dst_changes.csv", "zone,rule,year,begin,begin_standard_time,end,end_standard_time,"
          "end_summer_clock,end_summer_clock_time", rows)

    rows = []
    for y in range(2013, 2100):
        begin = end = None
        for instant, old, new in transitions("Asia/Jerusalem", y):
            local = standard_local(instant, old, new)
            if new > old:
                begin = local
            else:
                end = local
        rows.append(f"{y},{begin.date()},{end.date()}")
    write("israel_dst.csv", "year,begin,end", rows)


# --- Chinese New Year ----------------------------------------------------------

# Public almanac dates, typed in as a sample.
PUBLISHED_CNY = {
    2000: (2, 5), 2001: (1, 24), 2008: (2, 7), 2012: (1, 23), 2015: (2, 19),
    2020: (1, 25), 2021: (2, 12), 2023: (1, 22), 2024: (2, 10), 2025: (1, 29),
    2026: (2, 17), 2030: (2, 3), 2033: (1, 31), 2034: (2, 19),
}
BEIJING = dt.timedelta(hours=8)


def cny_table():
    try:
        import ephem
    except ImportError:
        print("ephem missing: chinese_new_year.csv left as it is", file=sys.stderr)
        return

    def beijing_date(e):
        return (e.datetime() + BEIJING).date()

    def day_start(d):
        return ephem.Date(dt.datetime(d.year, d.month, d.day) - BEIJING)

    def sun_longitude(d):
        when = day_start(d)
        return math.degrees(ephem.Ecliptic(ephem.Sun(when), epoch=when).lon)

    def new_moons(start, count):
        out, t = [], ephem.Date(start)
        for _ in range(count):
            t = ephem.next_new_moon(t)
            out.append(beijing_date(t))
            t = ephem.Date(t + 1)
        return out

    def month11_start(year):
        solstice = beijing_date(ephem.next_solstice(ephem.Date(f"{year}/12/1")))
        moons = new_moons(ephem.Date(f"{year}/10/15"), 4)
        return max(m for m in moons if m <= solstice)

    def has_principal_term(begin, end):
        return math.floor(sun_longitude(end) / 30) != math.floor(sun_longitude(begin) / 30)

    rows = []
    for y in range(FIRST, LAST + 1):
        start, stop = month11_start(y - 1), month11_start(y)
        moons = [m for m in new_moons(day_start(start) - 1, 15) if start <= m <= stop]
        months = len(moons) - 1
        new_year = moons[2]
        if months == 13:
            leap = next(i for i in range(months) if not has_principal_term(moons[i], moons[i + 1]))
            if leap in (1, 2):  # a leap 11th or 12th month comes before the new year
                new_year = moons[3]
        if y in PUBLISHED_CNY:
            assert (new_year.month, new_year.day) == PUBLISHED_CNY[y], (y, new_year)
        rows.append(f"{y},{new_year}")
    write("chinese_new_year.csv", "year,date", rows)


def write(name, header, rows):
    DATA.mkdir(exist_ok=True)
    (DATA / name).write_text("\n".join([header, *rows]) + "\n", encoding="ascii")
    print(f"wrote {name}: {len(rows)} rows")


if __name__ == "__main__":
    easter_table()
    dst_table()
    cny_table()
