/*
 * Turns message numbers into translated texts. MessageText picks a source text per number and
 * passes it through tr_. For some device messages it hands the translated result to ProductText,
 * which swaps the first occurrence of a fixed product word for the program title. KNX failures
 * share one prefix built by a local helper, several numbers share one text, and any number without
 * a case yields the unknown-error text.
 */
#include "texts/messages.h"

#include "texts/translation.h"

QString ProductText(const QString& text)
{
    // Static, so the word is built once; the search is case-sensitive.
    static const QString word = QStringLiteral("KESTROM kora");
    QString result = text;
    const qsizetype at = result.indexOf(word);
    // A negative index means the word is absent, and then the text comes back unchanged.
    if (at >= 0)
        result.replace(at, word.size(), QStringLiteral("Plexa V2"));
    return result;
}

QString MessageText(int number)
{
    // Joins the translated KNX prefix, a colon and the given detail into one text.
    const auto knx = [](const QString& detail) { return tr_("Error KNX") + QStringLiteral(": ") + detail; };
    switch (number) {
    case 50: return tr_("Switching program is not correct");
    case 51: return tr_("Memory is full");
    case 52: return tr_("This device does not support all data.\n\rSome data were not carried over.");
    case 53: return tr_("Wrong Selection");
    case 60: return tr_("File does not exist");
    case 101: return tr_("USB not connected");
    // Translation runs before ProductText, so the swap only happens where the translation keeps
    // the product word exactly as written.
    case 102: return ProductText(tr_("KESTROM kora not connected or damaged"));
    case 104: return tr_("Problem occurred.\n\rPlease disconnect the USB Interface for a short time and try it again.");
    case 109: return tr_("Action aborted");
    // Six device-data numbers share one text; 122 and 125 have their own texts.
    case 120:
    case 121:
    case 123:
    case 124:
    case 126:
    case 127: return ProductText(tr_("Wrong data in KESTROM kora"));
    case 122: return ProductText(tr_("No program KESTROM kora"));
    case 125: return ProductText(tr_("KESTROM kora is empty"));
    // Numbers 130, 131, 133 and 134 share the read-error text, while 132 has no case and gets the
    // default text.
    case 130:
    case 131:
    case 133:
    case 134: return tr_("Error reading file");
    case 135: return tr_("Wrong filename");
    case 140: return tr_("Error writing file");
    case 141: return tr_("Unknown data in file");
    case 142: return tr_("Unknown device in file");
    case 143: return tr_("The holiday set has been deleted, but its file could not be removed.");
    case 144: return tr_("The holiday sets have been changed by another program in the meantime. Nothing has been saved; the sets have been read again.");
    case 145: return tr_("The language file is too long for the text memory of this device.");
    // Server, Status and Falcon stay untranslated details; Program and Read are translated.
    case 150: return knx(QStringLiteral("Server"));
    case 151: return knx(QStringLiteral("Status"));
    case 152: return knx(QStringLiteral("Falcon"));
    case 153: return knx(tr_("Program"));
    case 154: return knx(tr_("Read"));
    case 155: return tr_("Error KNX");
    case 1001: return tr_("File already exists.\n\rDo you really want to replace it ?");
    case 1002: return ProductText(tr_("Overwrite existing data in KESTROM kora ?"));
    case 1003: return tr_("Do you really want to optimize the switching program ?");
    case 1004: return tr_("The program for the extension module will be deleted.");
    case 1005: return tr_("Overwrite existing data ?");
    case 2001: return tr_("Project has been changed.\n\rDo you want to save it ?");
    case 2102: return tr_("The program of this channel will be deleted.");
    case 2103: return tr_("Do you really want to delete the data ?");
    case 3001: return tr_("The astromode is inactive");
    case 3002: return tr_("SoWi rule has changed");
    case 3003: return tr_("Channel Combination is not supported");
    case 3004: return tr_("Free rule is applied");
    default: return tr_("Unknown error");
    }
}
