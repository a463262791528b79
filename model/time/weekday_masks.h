#pragma once

// Weekday masks: bit 7 is day 1 (Monday in the project data), bit 1 day 7;
// bit 0 is no day (alone in a cycle's end mask it means endless).

#include <cstdint>

uint8_t WochentagBit(int day);
int ErsterWochentag(uint8_t mask);
int AnzahlWochentage(uint8_t mask);
void NurErsterWochentag(uint8_t& mask);
uint8_t WochentagMaskeDrehen(uint8_t mask);
uint8_t WochentagMaskeZurueck(uint8_t mask);
void WochentagMaskeRotieren(uint8_t& mask, int steps);
int WochentagVerschieben(int day);
uint8_t WochenSekundeZuTagBit(int64_t weekSecond);
