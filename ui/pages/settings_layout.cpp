/*
 * Decides from the device's flag words which settings sections show and in which order, and does
 * the geometry. Stapeln stacks visible panels, ZeilenPlatzieren places per-channel rows by a
 * TZeilenForm, and VerdeckteAusTabFolge takes clipped controls out of keyboard focus and later
 * gives them back. The only state kept is the dynamic property VerdeckteAusTabFolge leaves on
 * controls.
 */
#include "pages/settings_layout.h"

#include "devices/device_info.h"
#include "devices/device_tables.h"

#include <QRect>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace {

// The single-channel order leaves out Text. The row order leaves out KanalTop, Kanal, Erweiterung,
// KanalFunktion and TarifImpuls, so the page hides those sections in that layout.
constexpr std::array EinKanalFolge{TSektion::ZeitDat, TSektion::SoWi, TSektion::Option, TSektion::Kombination,
    TSektion::LCD, TSektion::KanalTop, TSektion::Erweiterung, TSektion::Kanal, TSektion::KanalFunktion,
    TSektion::Ferien, TSektion::TarifImpuls, TSektion::Service, TSektion::Extern, TSektion::Scroll};
constexpr std::array ZeilenFolge{TSektion::Text, TSektion::ZeitDat, TSektion::SoWi, TSektion::Ferien,
    TSektion::Option, TSektion::Kombination, TSektion::Service, TSektion::Extern, TSektion::LCD, TSektion::Scroll};

// The options header of the row layout stands over these settings.
constexpr uint32_t ZeilenOptionen = FlagC::ServiceAndSignal | FlagC::DisplayLight | FlagC::ExternListMask;

bool Offen(const TKastenOffen& offen, TKasten k)
{
    // A box's enum value is its index in the array.
    return offen[static_cast<size_t>(k)];
}

// Whether nothing of the control shows inside the section: the section or
// a panel between them cuts it away (a panel shrunk to its header line
// hides the fields below even when the section goes on under it).
bool Abgeschnitten(const QWidget* w, const QWidget* sektion)
{
    QRect sichtbar = w->rect();
    // Walks from the control up to the section. At each step it moves the visible rectangle into
    // the parent's coordinates and cuts it to the parent's rectangle, stopping early once nothing
    // is left. The section must be an ancestor of w.
    for (const QWidget* c = w; c != sektion && !sichtbar.isEmpty(); c = c->parentWidget()) {
        sichtbar.translate(c->pos());
        sichtbar = sichtbar.intersected(c->parentWidget()->rect());
    }
    return sichtbar.isEmpty();
}

} // namespace

bool EinKanalLayout(const TDeviceInfo& info)
{
    return (info.FlagsA & FlagA::SettingsOfCurrentChannel) != 0;
}

std::span<const TSektion> StapelFolge(bool einKanal)
{
    if (einKanal)
        return EinKanalFolge;
    return ZeilenFolge;
}

bool SektionSichtbar(TSektion s, const TDeviceInfo& info, const TKastenOffen& offen, int erweiterungsKanaele)
{
    const uint32_t c = info.FlagsC;
    const bool einKanal = EinKanalLayout(info);
    const bool optionen = Offen(offen, TKasten::Option);
    const bool kanal = Offen(offen, TKasten::KanalTop);
    // Per-channel settings sit under the options header in the row layout
    // and under the channel header in the single-channel layout.
    const bool kanalTeil = einKanal ? kanal : optionen;
    switch (s) {
    case TSektion::Text: return (c & FlagC::SoftwareVersionNotice) != 0;
    case TSektion::ZeitDat: return (c & (FlagC::FormatsAndWeekday | FlagC::FormatsWeekdayEaster)) != 0;
    case TSektion::SoWi: return (c & FlagC::RuleChosen) != 0;
    // In the row layout the holidays show whenever the device has a list. In the single-channel
    // layout they show only while the channel box is open.
    case TSektion::Ferien: return (c & FlagC::HolidayListMask) && (!einKanal || kanal);
    case TSektion::Service: return (c & FlagC::ServiceAndSignal) && kanalTeil;
    case TSektion::Extern: return (c & FlagC::ExternListMask) && kanalTeil;
    case TSektion::LCD: return (c & FlagC::DisplayLight) && optionen;
    case TSektion::Kombination: return (c & FlagC::ChannelCombination) && optionen;
    // The options header needs only the display light in the single-channel layout, and any of
    // ZeilenOptionen in the row layout. Its own box state does not matter.
    case TSektion::Option: return (c & (einKanal ? FlagC::DisplayLight : ZeilenOptionen)) != 0;
    case TSektion::KanalTop: return einKanal;
    case TSektion::Kanal: return einKanal && kanal;
    // The extension section needs extension channels and an open channel box, in either layout.
    case TSektion::Erweiterung: return erweiterungsKanaele > 0 && kanal;
    case TSektion::KanalFunktion: return (c & FlagC::ChannelFunctionSetting) && kanal;
    case TSektion::TarifImpuls: return einKanal && (c & FlagC::MeterPulse) && kanal;
    case TSektion::Scroll: return true;
    }
    // Reached only for a value outside the enum.
    return false;
}

std::vector<TSektion> SichtbareSektionen(const TDeviceInfo& info, const TKastenOffen& offen, int erweiterungsKanaele)
{
    std::vector<TSektion> result;
    for (TSektion s : StapelFolge(EinKanalLayout(info)))
        if (SektionSichtbar(s, info, offen, erweiterungsKanaele))
            result.push_back(s);
    return result;
}

int Stapeln(std::span<QWidget* const> panels)
{
    int top = 0;
    for (QWidget* p : panels) {
        // Hidden panels keep their place and add nothing, and x stays as it is.
        if (p->isHidden())
            continue;
        p->move(p->x(), top);
        top += p->height();
    }
    return top;
}

int ZeilenPlatzieren(const QList<QWidget*>& rows, const TZeilenForm& form, int anzahl, int sektionsBreite)
{
    // anzahl is clamped to the number of created rows. With no row shown, the height is still that
    // of one row: 96 for FerienZeile.
    const int gezeigt = std::clamp<int>(anzahl, 0, static_cast<int>(rows.size()));
    // A width of 0 means the section's width, as in ExternZeile.
    const int breite = form.Breite > 0 ? form.Breite : sektionsBreite;
    // Every created row is placed, hidden ones too, so each keeps its spot when it shows again.
    for (int k = 1; k <= static_cast<int>(rows.size()); ++k) {
        QWidget* row = rows[k - 1];
        row->setGeometry(0, ZeilenTop(form, k), breite, form.Hoehe);
        row->setVisible(k <= gezeigt);
    }
    return ZeilenSektionsHoehe(form, std::max(gezeigt, 1));
}

void VerdeckteAusTabFolge(QWidget* sektion)
{
    // Where a cut-off control's own focus policy waits.
    static const char* const EigeneFokusArt = "EigeneFokusArt";
    for (QWidget* w : sektion->findChildren<QWidget*>()) {
        // Widgets that are windows of their own are left alone.
        if (w->window() != sektion->window())
            continue;
        const QVariant gemerkt = w->property(EigeneFokusArt);
        const bool verdeckt = Abgeschnitten(w, sektion);
        // A cut-off control's own policy is stored once in a dynamic property and replaced by
        // NoFocus. A control that shows again gets its policy back, and the property is cleared. A
        // control that already had NoFocus is never stored, so it is never changed here.
        if (verdeckt && !gemerkt.isValid() && w->focusPolicy() != Qt::NoFocus) {
            w->setProperty(EigeneFokusArt, static_cast<int>(w->focusPolicy()));
            w->setFocusPolicy(Qt::NoFocus);
        } else if (!verdeckt && gemerkt.isValid()) {
            w->setFocusPolicy(static_cast<Qt::FocusPolicy>(gemerkt.toInt()));
            w->setProperty(EigeneFokusArt, QVariant());
        }
    }
}
