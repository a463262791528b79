/*
 * Links the main window to the holiday dialogs: a menu command and a hook on the date editor.
 */
#include "holidays/holiday_commands.h"

#include "editors/frame_date.h"
#include "holidays/form_feiertag.h"
#include "holidays/form_feiertag_set_frage.h"
#include "shell/forms.h"
#include "shell/main_form.h"

void FeiertagBefehl(TMainForm& form)
{
    form.SetEingabe(0);
    if (FormFeiertag != nullptr)
        FormFeiertag->exec();
    form.AnsichtAktualisieren();
}

void ErsteKalenderFrageEinrichten()
{
    // Without a date editor there is no hook to set.
    if (FrameDate == nullptr)
        return;
    FrameDate->OnErsteKalenderFrage = [] {
        if (FormFeiertagSetFrage != nullptr)
            FormFeiertagSetFrage->exec();
    };
}
