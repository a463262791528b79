// The main window's language and captions: the interface language from the
// system, switching the catalogs, the texts that carry the product title and
// the window caption with the project file.

#include "shell/main_form.h"
// Before the global window names, which its parameters would shadow.
#include "ui_main_form.h"

#include "astro/locations.h"
#include "project/project_globals.h"
#include "projectfile/project_file_writer.h"
#include "texts/language_codes.h"
#include "texts/messages.h"
#include "texts/texts.h"
#include "texts/translation.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTranslator>

void TMainForm::SpracheErmitteln()
{
    Sprache = SpracheFuerCode(SystemLanguageCode());
}

void TMainForm::SpracheUebersetzen()
{
    const CatalogLoad load = UseLanguage(LanguageCode(Sprache));
    if (load.Status == CatalogStatus::Refused) {
        // A damaged catalog leaves the texts English; say why instead of
        // switching silently.
        QMessageBox::warning(this, QStringLiteral("Plexa V2"), load.Error);
    }
    // Re-installing the translator posts the LanguageChange that makes every
    // window retranslate; deliver it now, before the product texts go on top.
    // Qt's own texts follow our catalog (English when ours is not in use);
    // installed first, so that ours, installed after it, is asked first.
    if (qtTranslator_)
        QCoreApplication::removeTranslator(qtTranslator_.get());
    QtTexts qts = QtTextsFor(CatalogLanguage());
    if (!qts.Error.isEmpty())
        QMessageBox::warning(this, QStringLiteral("Plexa V2"), qts.Error);
    qtTranslator_ = std::move(qts.Translator);
    if (qtTranslator_)
        QCoreApplication::installTranslator(qtTranslator_.get());
    if (translator_)
        QCoreApplication::removeTranslator(translator_.get());
    else
        translator_ = std::make_unique<CatalogTranslator>();
    QCoreApplication::installTranslator(translator_.get());
    // Every window retranslates itself on the LanguageChange (its
    // changeEvent), the main window its menus, captions and status bar.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

void TMainForm::ProduktTexteSetzen()
{
    const QString write = ProductText(tr_("Program KESTROM kora"));
    ui->MenuKestromWrite->setText(write);
    ui->MenuKestromWrite->setToolTip(write);
    ui->TntToolButtonWriteKestrom->setToolTip(write);
    const QString read = ProductText(tr_("Read KESTROM kora"));
    ui->MenuKestromRead->setText(read);
    ui->MenuKestromRead->setToolTip(read);
    ui->TntToolButtonKestromLesen->setToolTip(read);
    ui->MenuPDF->setText(ProductText(tr_("KESTROM kora - Help")));
    ui->MenuSprachKestrom->setText(ProductText(tr_("Create Language KESTROM kora")));
    ui->TntPageControl->setTabText(ui->TntPageControl->indexOf(ui->TntTabSheetWeek), StandardProgrammText());
    if (!Laender.empty())
        Laender[0].Name = FavoritenText();
}

void TMainForm::TitelAktualisieren()
{
    QString caption = QString::fromLatin1(ProgramTitle);
    const QString file = QFileInfo(QFile::decodeName(GetProjectFileName())).fileName();
    if (!file.isEmpty())
        caption += QStringLiteral("      [") + file + QStringLiteral("]");
    setWindowTitle(caption);
}

void TMainForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // The texts built in code go on top of the form's own.
        TitelAktualisieren();
        ProduktTexteSetzen();
        if (projektStatus_ != 0)
            SonderCaptionsSetzen();
        if (statusBar_ != nullptr)
            StatusBarAktualisieren();
    }
    QMainWindow::changeEvent(event);
}
