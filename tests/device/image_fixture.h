#pragma once

// Shared set-up of the image tests: a device chosen, a project filled with
// data in every block its memory layout holds, and the work copy compiled.

#include "test_environment.h"

#include "project/project_records.h"
#include "project/tariff.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The blocks each layout class stores, written down from the memory map of
// the device documentation (kept apart from the code under test).
struct ClassBlocks {
    bool combination = false; // Kombi, UTag, UZeit in the settings
    bool shortSettings = false; // no Osr
    bool lux = false;
    int location = 0; // 0 none, 5 two channels, 6 with interval mode, 8 five bytes per channel
    bool astroTable = false;
    bool favourites = false;
    bool tariff = false;
    bool channelNames = false;
    bool channelFlags = false;
    bool timerSeconds = false; // channel records carry the timer's seconds
    int rangesIn = 0; // 0 none survive, 1 program 1 only, 2 every special program
};
ClassBlocks BlocksOfClass(int klass);

class ImageTest : public PlexaTest {
protected:
    void SetUp() override;
    // Chooses the device and starts an empty project for it.
    void UseDevice(int type);
    // Fills every block that the device's class stores.
    void FillFullProject(int type);
    // Data2 := Data, tidied the way the main window compiles it.
    static void CompileWorkCopy();
    // The image bytes [from, from + count).
    static QByteArray ImageBytes(int from, int count);
};

TSchaltzeit Point(uint8_t state, int h, int m, uint8_t days);
TDatumsBereich DateEntry(uint8_t kind);
