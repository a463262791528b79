#pragma once

// The layout of the device settings page as data: which sections a device
// shows, in which order they stack, and where the per-channel rows of a
// section go. One routine stacks the sections and one places the rows, for
// every device type alike; the flag words decide, not the type.

#include <QList>

#include <array>
#include <span>
#include <vector>

class QWidget;
struct TDeviceInfo;

enum class TSektion {
    Text,
    ZeitDat,
    SoWi,
    Ferien,
    Service,
    Extern,
    LCD,
    Kombination,
    Option,
    KanalTop,
    Kanal,
    Erweiterung,
    KanalFunktion,
    TarifImpuls,
    Scroll,
};
inline constexpr int SektionAnzahl = static_cast<int>(TSektion::Scroll) + 1;

// The sections with a box in their header line; open is Tag 0.
enum class TKasten { ZeitDat, SoWi, Ferien, Option, KanalTop };
inline constexpr int KastenAnzahl = 5;
using TKastenOffen = std::array<bool, KastenAnzahl>;
inline constexpr TKastenOffen AlleOffen{true, true, true, true, true};

// Settings of one channel at a time (the channel selector sits in the
// page), else one row per channel.
bool EinKanalLayout(const TDeviceInfo& info);

// The stacking order of a layout, top to bottom.
std::span<const TSektion> StapelFolge(bool einKanal);

// Whether a section shows for the device, its open boxes and its count of
// extension channels.
bool SektionSichtbar(TSektion s, const TDeviceInfo& info, const TKastenOffen& offen, int erweiterungsKanaele);

// The shown sections in stacking order.
std::vector<TSektion> SichtbareSektionen(const TDeviceInfo& info, const TKastenOffen& offen, int erweiterungsKanaele);

// Stacks panels from top 0 downwards: a visible panel gets the running
// position as its top, which then grows by its height; hidden ones are
// skipped. The bottom of the last one.
int Stapeln(std::span<QWidget* const> panels);

// One kind of per-channel row: its height, where row k goes (Basis +
// Schritt * k) and its width (0: the section's width).
struct TZeilenForm {
    int Hoehe;
    int Basis;
    int Schritt;
    int Breite;
};
inline constexpr TZeilenForm FerienZeile{24, 32, 24, 992};
inline constexpr TZeilenForm ServiceZeile{25, -8, 25, 400};
inline constexpr TZeilenForm ExternZeile{24, -24, 24, 0};

inline constexpr int ZeilenTop(const TZeilenForm& f, int k) { return f.Basis + f.Schritt * k; }
// A section with rows ends 40 pixels below the top of its last row.
inline constexpr int ZeilenSektionsHoehe(const TZeilenForm& f, int letzte) { return ZeilenTop(f, letzte) + 40; }

// Places the rows a section created (rows[0] is channel 1): the first
// `anzahl` show, the rest hide; never more rows than were created. The
// section's height by its last shown row.
int ZeilenPlatzieren(const QList<QWidget*>& rows, const TZeilenForm& form, int anzahl, int sektionsBreite);

// The controls a section, or a panel inside it, cuts off (a closed section
// keeps only its header line; a panel without its fields only its top line)
// leave the Tab order, so that the keyboard can
// neither reach nor change what the page does not show; they take their own
// focus policy again once the section shows them.
void VerdeckteAusTabFolge(QWidget* sektion);
