#!/usr/bin/env python3
"""Writes the predefined holiday sets resources/ini/Holiday<i>.ini.

One set per language of the program, in the order of the language codes
ca, cs, dk, de, en, es, fr, it, nl, no, pl, pt, sv, fi. Each holiday is one
of the five kinds of the holiday-set file:

  fixed(name, month, day)              kind 0, every year
  weekday(name, month, day, code)      kind 1, code 0..6 = first Monday..Sunday
                                       strictly after the date, -1..-7 = last
                                       Monday..Sunday strictly before it
  easter(name, offset)                 kind 2, days from Easter Sunday
  once(name, year, month, day)         kind 4, one date only

Days that move by more than a weekday rule can say (substitute bank holidays,
a King's Day that avoids Sunday) are written as single dates for the years
FIRST_YEAR..LAST_YEAR.

Run from the repository root: python3 resources/tools/make_holiday_sets.py
"""

import datetime
import pathlib

FIRST_YEAR = 2025
LAST_YEAR = 2099  # the last year the program handles

MON, TUE, WED, THU, FRI, SAT, SUN = range(7)


def fixed(name, month, day):
    end = datetime.date(2016, month, day) + datetime.timedelta(days=1)
    return dict(Na=name, Ty=0, SO=0, ST=day, SM=month, SJ=2016, SS=0,
                EO=1, ET=end.day, EM=end.month, EJ=2016, ES=0)


def weekday(name, month, day, code):
    assert -7 <= code <= 6
    return dict(Na=name, Ty=1, SO=code, ST=day, SM=month, SJ=2016, SS=0,
                EO=1, ET=2, EM=1, EJ=2016, ES=0)


def after(weekday_code):
    return weekday_code


def before(weekday_code):
    return -(weekday_code + 1)


def easter(name, offset):
    return dict(Na=name, Ty=2, SO=offset, ST=1, SM=1, SJ=2016, SS=0,
                EO=offset + 1, ET=2, EM=1, EJ=2016, ES=0)


def once(name, date):
    end = date + datetime.timedelta(days=1)
    return dict(Na=name, Ty=4, SO=0, ST=date.day, SM=date.month, SJ=date.year, SS=0,
                EO=1, ET=end.day, EM=end.month, EJ=end.year, ES=0)


def years():
    return range(FIRST_YEAR, LAST_YEAR + 1)


def uk_substitute_days():
    """England and Wales: a bank holiday on a weekend moves to the next free weekday."""
    days = []
    for y in years():
        new_year = datetime.date(y, 1, 1)
        if new_year.weekday() == SAT:
            days.append(once("New Year's Day (substitute day)", datetime.date(y, 1, 3)))
        elif new_year.weekday() == SUN:
            days.append(once("New Year's Day (substitute day)", datetime.date(y, 1, 2)))
        christmas = datetime.date(y, 12, 25)
        if christmas.weekday() == FRI:
            days.append(once("Boxing Day (substitute day)", datetime.date(y, 12, 28)))
        elif christmas.weekday() == SAT:
            days.append(once("Christmas Day (substitute day)", datetime.date(y, 12, 27)))
            days.append(once("Boxing Day (substitute day)", datetime.date(y, 12, 28)))
        elif christmas.weekday() == SUN:
            days.append(once("Christmas Day (substitute day)", datetime.date(y, 12, 27)))
    return days


def kings_day():
    """Netherlands: 27 April, or 26 April when the 27th is a Sunday."""
    days = []
    for y in years():
        d = datetime.date(y, 4, 27)
        if d.weekday() == SUN:
            d = datetime.date(y, 4, 26)
        days.append(once("Koningsdag", d))
    return days


def by_date(entries):
    """Kind-4 entries in date order, after everything else."""
    return sorted(entries, key=lambda h: (h["SJ"], h["SM"], h["ST"]))


SETS = [
    ("Catalunya", [
        fixed("Cap d'Any", 1, 1),
        fixed("Reis", 1, 6),
        easter("Divendres Sant", -2),
        easter("Dilluns de Pasqua Florida", 1),
        fixed("Festa del Treball", 5, 1),
        fixed("Sant Joan", 6, 24),
        fixed("L'Assumpció", 8, 15),
        fixed("Diada Nacional de Catalunya", 9, 11),
        fixed("Festa Nacional d'Espanya", 10, 12),
        fixed("Tots Sants", 11, 1),
        fixed("Dia de la Constitució", 12, 6),
        fixed("La Immaculada", 12, 8),
        fixed("Nadal", 12, 25),
        fixed("Sant Esteve", 12, 26),
    ]),
    ("Česko", [
        fixed("Den obnovy samostatného českého státu, Nový rok", 1, 1),
        easter("Velký pátek", -2),
        easter("Velikonoční pondělí", 1),
        fixed("Svátek práce", 5, 1),
        fixed("Den vítězství", 5, 8),
        fixed("Den slovanských věrozvěstů Cyrila a Metoděje", 7, 5),
        fixed("Den upálení mistra Jana Husa", 7, 6),
        fixed("Den české státnosti", 9, 28),
        fixed("Den vzniku samostatného československého státu", 10, 28),
        fixed("Den boje za svobodu a demokracii", 11, 17),
        fixed("Štědrý den", 12, 24),
        fixed("1. svátek vánoční", 12, 25),
        fixed("2. svátek vánoční", 12, 26),
    ]),
    ("Danmark", [
        fixed("Nytårsdag", 1, 1),
        easter("Skærtorsdag", -3),
        easter("Langfredag", -2),
        easter("Påskedag", 0),
        easter("2. påskedag", 1),
        easter("Kristi himmelfartsdag", 39),
        easter("Pinsedag", 49),
        easter("2. pinsedag", 50),
        fixed("Juledag", 12, 25),
        fixed("2. juledag", 12, 26),
    ]),
    ("Deutschland", [
        fixed("Neujahr", 1, 1),
        easter("Karfreitag", -2),
        easter("Ostermontag", 1),
        fixed("Tag der Arbeit", 5, 1),
        easter("Christi Himmelfahrt", 39),
        easter("Pfingstmontag", 50),
        fixed("Tag der Deutschen Einheit", 10, 3),
        fixed("1. Weihnachtstag", 12, 25),
        fixed("2. Weihnachtstag", 12, 26),
    ]),
    ("England and Wales", [
        fixed("New Year's Day", 1, 1),
        easter("Good Friday", -2),
        easter("Easter Monday", 1),
        weekday("Early May bank holiday", 4, 30, after(MON)),
        weekday("Spring bank holiday", 6, 1, before(MON)),
        weekday("Summer bank holiday", 9, 1, before(MON)),
        fixed("Christmas Day", 12, 25),
        fixed("Boxing Day", 12, 26),
    ] + by_date(uk_substitute_days())),
    ("España", [
        fixed("Año Nuevo", 1, 1),
        fixed("Epifanía del Señor", 1, 6),
        easter("Viernes Santo", -2),
        fixed("Fiesta del Trabajo", 5, 1),
        fixed("Asunción de la Virgen", 8, 15),
        fixed("Fiesta Nacional de España", 10, 12),
        fixed("Todos los Santos", 11, 1),
        fixed("Día de la Constitución Española", 12, 6),
        fixed("Inmaculada Concepción", 12, 8),
        fixed("Natividad del Señor", 12, 25),
    ]),
    ("France", [
        fixed("Jour de l'an", 1, 1),
        easter("Lundi de Pâques", 1),
        fixed("Fête du Travail", 5, 1),
        fixed("Victoire 1945", 5, 8),
        easter("Ascension", 39),
        easter("Lundi de Pentecôte", 50),
        fixed("Fête nationale", 7, 14),
        fixed("Assomption", 8, 15),
        fixed("Toussaint", 11, 1),
        fixed("Armistice 1918", 11, 11),
        fixed("Noël", 12, 25),
    ]),
    ("Italia", [
        fixed("Capodanno", 1, 1),
        fixed("Epifania", 1, 6),
        easter("Pasqua", 0),
        easter("Lunedì dell'Angelo", 1),
        fixed("Festa della Liberazione", 4, 25),
        fixed("Festa del Lavoro", 5, 1),
        fixed("Festa della Repubblica", 6, 2),
        fixed("Assunzione di Maria", 8, 15),
        fixed("San Francesco d'Assisi", 10, 4),
        fixed("Ognissanti", 11, 1),
        fixed("Immacolata Concezione", 12, 8),
        fixed("Natale", 12, 25),
        fixed("Santo Stefano", 12, 26),
    ]),
    ("Nederland", [
        fixed("Nieuwjaarsdag", 1, 1),
        easter("Goede Vrijdag", -2),
        easter("Eerste Paasdag", 0),
        easter("Tweede Paasdag", 1),
        fixed("Bevrijdingsdag", 5, 5),
        easter("Hemelvaartsdag", 39),
        easter("Eerste Pinksterdag", 49),
        easter("Tweede Pinksterdag", 50),
        fixed("Eerste Kerstdag", 12, 25),
        fixed("Tweede Kerstdag", 12, 26),
    ] + kings_day()),
    ("Norge", [
        fixed("Første nyttårsdag", 1, 1),
        easter("Skjærtorsdag", -3),
        easter("Langfredag", -2),
        easter("Første påskedag", 0),
        easter("Andre påskedag", 1),
        fixed("Offentlig høytidsdag", 5, 1),
        fixed("Grunnlovsdag", 5, 17),
        easter("Kristi himmelfartsdag", 39),
        easter("Første pinsedag", 49),
        easter("Andre pinsedag", 50),
        fixed("Første juledag", 12, 25),
        fixed("Andre juledag", 12, 26),
    ]),
    ("Polska", [
        fixed("Nowy Rok", 1, 1),
        fixed("Święto Trzech Króli", 1, 6),
        easter("Wielkanoc", 0),
        easter("Poniedziałek Wielkanocny", 1),
        fixed("Święto Pracy", 5, 1),
        fixed("Święto Narodowe Trzeciego Maja", 5, 3),
        easter("Zielone Świątki", 49),
        easter("Boże Ciało", 60),
        fixed("Wniebowzięcie Najświętszej Maryi Panny", 8, 15),
        fixed("Wszystkich Świętych", 11, 1),
        fixed("Narodowe Święto Niepodległości", 11, 11),
        fixed("Wigilia Bożego Narodzenia", 12, 24),
        fixed("Boże Narodzenie (pierwszy dzień)", 12, 25),
        fixed("Boże Narodzenie (drugi dzień)", 12, 26),
    ]),
    ("Portugal", [
        fixed("Ano Novo", 1, 1),
        easter("Sexta-feira Santa", -2),
        easter("Páscoa", 0),
        fixed("Dia da Liberdade", 4, 25),
        fixed("Dia do Trabalhador", 5, 1),
        easter("Corpo de Deus", 60),
        fixed("Dia de Portugal, de Camões e das Comunidades Portuguesas", 6, 10),
        fixed("Assunção de Nossa Senhora", 8, 15),
        fixed("Implantação da República", 10, 5),
        fixed("Dia de Todos os Santos", 11, 1),
        fixed("Restauração da Independência", 12, 1),
        fixed("Imaculada Conceição", 12, 8),
        fixed("Natal", 12, 25),
    ]),
    ("Sverige", [
        fixed("Nyårsdagen", 1, 1),
        fixed("Trettondedag jul", 1, 6),
        easter("Långfredagen", -2),
        easter("Påskdagen", 0),
        easter("Annandag påsk", 1),
        fixed("Första maj", 5, 1),
        easter("Kristi himmelsfärdsdag", 39),
        fixed("Sveriges nationaldag", 6, 6),
        easter("Pingstdagen", 49),
        weekday("Midsommarafton", 6, 18, after(FRI)),
        weekday("Midsommardagen", 6, 19, after(SAT)),
        weekday("Alla helgons dag", 10, 30, after(SAT)),
        fixed("Julafton", 12, 24),
        fixed("Juldagen", 12, 25),
        fixed("Annandag jul", 12, 26),
        fixed("Nyårsafton", 12, 31),
    ]),
    ("Suomi", [
        fixed("Uudenvuodenpäivä", 1, 1),
        fixed("Loppiainen", 1, 6),
        easter("Pitkäperjantai", -2),
        easter("Pääsiäispäivä", 0),
        easter("2. pääsiäispäivä", 1),
        fixed("Vappu", 5, 1),
        easter("Helatorstai", 39),
        easter("Helluntaipäivä", 49),
        weekday("Juhannusaatto", 6, 18, after(FRI)),
        weekday("Juhannuspäivä", 6, 19, after(SAT)),
        weekday("Pyhäinpäivä", 10, 30, after(SAT)),
        fixed("Itsenäisyyspäivä", 12, 6),
        fixed("Jouluaatto", 12, 24),
        fixed("Joulupäivä", 12, 25),
        fixed("Tapaninpäivä", 12, 26),
    ]),
]

KEYS = ["Na", "Ty", "SO", "ST", "SM", "SJ", "SS", "EO", "ET", "EM", "EJ", "ES"]


def file_content(name, holidays):
    """The bytes the program itself writes for a set: CR LF lines, a blank line between sections."""
    sections = [[
        "[Ident]",
        "Name=Holiday Plexa",
        "Version=0",
        "Company=Orvane Systems",
        "NameSet=" + name,
        "LenHoliday=%d" % len(holidays),
    ]]
    for i, h in enumerate(holidays):
        sections.append(["[Holiday%d]" % i] + ["%s=%s" % (k, h[k]) for k in KEYS])
    return "\r\n".join("".join(line + "\r\n" for line in s) for s in sections).encode("utf-8")


def main():
    out = pathlib.Path(__file__).resolve().parent.parent / "ini"
    out.mkdir(exist_ok=True)
    for i, (name, holidays) in enumerate(SETS):
        (out / ("Holiday%d.ini" % i)).write_bytes(file_content(name, holidays))


if __name__ == "__main__":
    main()
